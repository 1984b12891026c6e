#pragma once

#include "words/speller.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

class Memo;
class ProposalList;
class QKeyEvent;
class QMenu;

// The proposals while typing. When a key leaves the caret at the end of an Arabic word, the
// advice for that word is asked for after the key, and the list under the word shows its
// proposals once it comes. While the list shows, Down, Up, Enter and Escape are its own; every
// other key does what it always did, then the list follows the caret or goes. Nothing in the
// text changes until a row is picked. Space's automatic replacement reads the same advice.
class WordProposals : public QObject
{
    Q_OBJECT
public:
    // The list shows at most this many of the advice's proposals.
    static constexpr int ListRows = 5;

    // `transliterating` tells whether typed Latin letters become Arabic ones (Re3vuzi).
    WordProposals(Memo *memo, words::Speller *speller, std::function<bool()> transliterating);

    ProposalList *list() const { return m_list; }

    // The session's two switches; nothing is stored.
    bool listsWhileTyping() const { return m_listOn; }
    void setListsWhileTyping(bool on);
    bool replacesOnSpace() const { return m_replaceOn; }
    void setReplacesOnSpace(bool on);

    // Whether advice was asked for the word at the caret and has not come yet.
    bool isPending() const { return m_waiting; }

    // Adds the two switches to the text area's menu, after the marks' switch.
    void fillMenu(QMenu *menu);

    // The text area's keys: takeKey() is asked first and keeps what is the list's own; any other
    // key runs between keyStarted() and keyFinished(), which is given the text it typed.
    bool takeKey(const QKeyEvent *event);
    void keyStarted();
    void keyFinished(const QString &typed);

    // Hides the list and forgets the word: the caret moved away, the area scrolled or lost the
    // focus, the window moved, the mode changed.
    void close();

private:
    struct Word
    {
        int start = -1;
        QString text;
    };
    std::optional<Word> wordBefore(int caret) const;
    void changedBesideKeys();
    void evaluate();
    void ask();
    void adviceCame(const words::Advice &advice);
    bool act(int key);
    void pick(int row);
    void dismiss();
    void forget();
    void hideList();
    void place();
    void applyHeld();
    void replayHeld();
    void replaceBeforeSpace();

    Memo *m_memo;
    QPointer<words::Speller> m_speller;
    std::function<bool()> m_transliterating;
    ProposalList *m_list;
    bool m_listOn = true;
    bool m_replaceOn = false;

    int m_keyDepth = 0; // inside a key, or an edit of our own: changes are not the caret moving away
    bool m_lastKeyStands = false;          // nothing but keys changed the text or caret since the last key
    Word m_word;                           // the word at the caret that the list is about
    bool m_dismissed = false;              // Escape or a pick: no list for m_word
    bool m_waiting = false;                // advice for m_word asked for and not in yet
    std::optional<words::Advice> m_advice; // for m_word
    QTimer m_ask;
    QTimer m_staleLimit;
    // Keys for the list that came while it still showed the rows of the word before the last
    // key: they apply once the rows for the word as it now is have come, so that Down and Enter
    // pressed at once never pick a row meant for another word.
    QList<int> m_held;
    bool m_replaying = false;
};
