#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QTextCursor>
#include <QTimer>

#include <climits>
#include <optional>
#include <vector>

class Memo;
class QAction;
class QMenu;
class QPainter;

namespace words {
class Speller;
}

// The spelling marks of a text area and the proposals of its context menu. The marks are cursors
// over the document, drawn as underlines after the text through the area's paint hook: they
// never enter the document, so neither the undo history, the clipboard nor an address can carry them. (As
// extra selections, Qt would draw the whole line again for every marked word on each repaint.) Only the words
// in view are judged, on a short timer after the last change, so a key costs the same with the marks on as
// off, whatever the length of the text.
class SpellMarks : public QObject
{
    Q_OBJECT
public:
    SpellMarks(Memo *edit, words::Speller *speller);

    bool isEnabled() const { return m_enabled; }
    // For the session only: nothing is stored.
    void setEnabled(bool enabled);

    // Adds the proposals for the word at `position` in front of `menu`, and the marks' own items
    // after it; when the dictionary cannot answer at once, the proposals follow while the menu is
    // open. Choosing a proposal replaces the word in one undo step.
    void fillMenu(QMenu *menu, int position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class SpellMarksProbe; // tests/support/probes.h

    struct Word
    {
        int start = 0;
        int length = 0;
        QString text;
    };
    void schedule();
    void update();
    std::optional<Word> wordAt(int position) const;
    void addProposals(QMenu *menu, QAction *before, const Word &word, const QStringList &proposals);
    void waitForProposals(QMenu *menu, QAction *before, const Word &word);
    void replace(const Word &word, const QString &proposal);
    void paint(const QRect &area);
    void drawWave(QPainter &painter, qreal left, qreal right, qreal y);

    Memo *m_edit;
    QPointer<words::Speller> m_speller;
    QTimer m_timer;
    QElapsedTimer m_lastChange;
    bool m_enabled = true;
    QList<QTextCursor> m_marks; // in the document's order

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
    std::vector<Wave> m_waves;  // one per mark, for as long as the marks are the same
    int m_editedFrom = INT_MAX; // the lowest position edited since the last repaint
    QPixmap m_wavePicture;      // a long red wave, cut to each mark's width
};
