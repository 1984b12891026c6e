#pragma once

#include <QPixmap>
#include <QPlainTextEdit>

#include <climits>
#include <functional>
#include <vector>

class SpellMarks;
class WordProposals;

// The text area: a right-to-left plain text edit whose typed characters pass through a
// key-press handler first, which may replace a character or swallow it. Characters committed by
// an input method count as typed, one code unit at a time.
class Memo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit Memo(QWidget *parent);

    // Called with each typed character before the edit handles it; set `key` to another
    // character to insert that instead, or to 0 to insert nothing.
    std::function<void(char16_t &key)> onKeyPress;

    // Types one printable code unit at the caret: the handler decides, the area applies.
    void typeUnit(char16_t unit);

    // The spelling marks and the proposals of the context menu, when the area has them.
    SpellMarks *spellMarks = nullptr;
    // The list of proposals under the word being typed, when the area has one.
    WordProposals *proposals = nullptr;

    // What a repaint of the line holding `position` covers, in the viewport's coordinates: the
    // line, with its paragraph's margins where it is the paragraph's first or last line, and the
    // pixel the area adds around every repaint. Whatever lies over it is cut out of every
    // repaint of that line, which then paints the text through a clip of several rectangles.
    QRect lineRepaintStrip(int position) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void handleKey(QKeyEvent *event);
    void typeCommit(QInputMethodEvent *event);
    void paintSpellMarks(const QRect &area);
    void drawWave(QPainter &painter, qreal left, qreal right, qreal y);

    // Where each mark's wave lies on its line, kept from one repaint to the next: working it out
    // is most of the cost of a wave, and a key moves only the words after it.
    struct Wave
    {
        bool known = false;
        int line = 0;      // of its paragraph
        int lineStart = 0; // in the document
        qreal lineWidth = 0;
        int from = 0; // the mark, in the document
        int to = 0;
        qreal left = 0; // in the paragraph's coordinates
        qreal right = 0;
    };
    std::vector<Wave> m_waves;  // one per mark
    quint64 m_wavesOf = 0;      // the marks' generation they belong to
    int m_editedFrom = INT_MAX; // the lowest position edited since the last repaint
    QPixmap m_wavePicture;      // a long red wave, cut to each mark's width
};
