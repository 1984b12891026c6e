#pragma once

#include <QPlainTextEdit>

#include <functional>

class QMenu;
class QTextDocument;

// The end of the paragraph before `position`, long enough to hold the word before the word that
// starts there: the advice ranks a word by the word before it. Never more than a few dozen units,
// however long the paragraph.
QString paragraphBefore(QTextDocument *document, int position);

// The text area: a right-to-left plain text edit, and nothing more. What a key does is decided
// by the typing engine's front end, which watches the area from outside through an event filter
// (as QCompleter watches its widget); the spelling underlines are drawn through one paint hook.
class Memo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit Memo(QWidget *parent);

    // Called after every repaint of the text with the area repainted, in the viewport's
    // coordinates, to draw over the text (the spelling underlines).
    void setPaintHook(std::function<void(const QRect &area)> hook) { m_paintHook = std::move(hook); }

    // The geometry of the laid-out paragraphs, for what is drawn over them.
    using QPlainTextEdit::blockBoundingGeometry;
    using QPlainTextEdit::blockBoundingRect;
    using QPlainTextEdit::contentOffset;
    using QPlainTextEdit::firstVisibleBlock;

    // What a repaint of the line holding `position` covers, in the viewport's coordinates: the
    // line, with its paragraph's margins where it is the paragraph's first or last line, and the
    // pixel the area adds around every repaint. Whatever lies over it is cut out of every
    // repaint of that line, which then paints the text through a clip of several rectangles.
    QRect lineRepaintStrip(int position) const;

Q_SIGNALS:
    // The context menu is about to open for `position` (the pointer's word for a click, the
    // caret's for the keyboard): those who add to it do so now.
    void menuOpening(QMenu *menu, int position);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void(const QRect &area)> m_paintHook;
};
