#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTextCursor>
#include <QTimer>

#include <optional>

class QAction;
class QMenu;
class QPlainTextEdit;

namespace words {
class Speller;
}

// The spelling marks of a text area and the proposals of its context menu. The marks are cursors
// over the document that the area draws as underlines after its text: they never enter the
// document, so neither the undo history, the clipboard nor an address can carry them. (As extra
// selections, Qt would draw the whole line again for every marked word on each repaint.) Only
// the words in view are judged, on a short timer after the last change, so a key costs the same
// with the marks on as off, whatever the length of the text.
class SpellMarks : public QObject
{
    Q_OBJECT
public:
    SpellMarks(QPlainTextEdit *edit, words::Speller *speller);

    bool isEnabled() const { return m_enabled; }
    // For the session only: nothing is stored.
    void setEnabled(bool enabled);

    // Whether the words in view are still to be judged after the last change.
    bool isPending() const { return m_timer.isActive(); }

    // The marked spans, as positions in the document, in the document's order.
    QList<QPair<int, int>> marks() const;
    // The same as cursors whose selections are the spans, for drawing; `generation` changes
    // whenever they are replaced.
    const QList<QTextCursor> &markCursors() const { return m_marks; }
    quint64 generation() const { return m_generation; }

    // Adds the proposals for the word at `position` in front of `menu`, and the marks' own items
    // after it; when the dictionary cannot answer at once, the proposals follow while the menu is
    // open. Choosing a proposal replaces the word in one undo step.
    void fillMenu(QMenu *menu, int position);

private:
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

    QPlainTextEdit *m_edit;
    QPointer<words::Speller> m_speller;
    QTimer m_timer;
    QElapsedTimer m_lastChange;
    bool m_enabled = true;
    QList<QTextCursor> m_marks;
    quint64 m_generation = 0;
};
