#pragma once

#include <QObject>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <optional>

class QMenu;
class QPlainTextEdit;

namespace words {
class Speller;
}

// The spelling marks of a text area and the proposals of its context menu. The marks are the
// area's extra selections, drawn over the text like a selection: they never enter the document,
// so neither the undo history, the clipboard nor an address can carry them. Only the words in
// view are judged, on a short timer after the last change, so a key costs the same with the
// marks on as off, whatever the length of the text.
class SpellMarks : public QObject
{
    Q_OBJECT
public:
    SpellMarks(QPlainTextEdit *edit, words::Speller *speller);

    bool isEnabled() const { return m_enabled; }
    // For the session only: nothing is stored.
    void setEnabled(bool enabled);

    // The marked spans, as positions in the document.
    QList<QPair<int, int>> marks() const;

    // Adds the proposals for the word at `position` in front of `menu`, and the marks' own items
    // after it. Choosing a proposal replaces the word in one undo step.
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
    void replace(const Word &word, const QString &proposal);

    QPlainTextEdit *m_edit;
    QPointer<words::Speller> m_speller;
    QTimer m_timer;
    bool m_enabled = true;
    QList<QTextEdit::ExtraSelection> m_marks;
    QString m_caretWord; // the word the caret stood in at the last update
};
