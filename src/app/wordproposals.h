#pragma once

#include "typing/session.h"
#include "words/speller.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class Memo;
class ProposalList;
class QInputMethodEvent;
class QKeyEvent;
class QMenu;

// The text area's front end of the typing engine. It watches the area through an event filter,
// tells the engine's session every key, input-method commit, answer of the advice source and
// change from outside, applies what the session answers, and shows the list of proposals under
// the word being typed in one render(). It decides nothing itself. The advice source (the
// speller, in the window) is reached through signals only: adviceWanted() asks, adviceCame()
// answers.
class WordProposals : public QObject
{
    Q_OBJECT
public:
    // The list shows at most this many of the advice's proposals.
    static constexpr int ListRows = typing::ListRows;

    // `list` is the list's widget, owned by the window.
    WordProposals(Memo *memo, ProposalList *list);

    // Where the advice source stands: nothing is proposed before it is Ready, and without one
    // the menu has no switches.
    void setSourceState(words::Speller::State state);
    // The advice for a word, whenever it comes; advice for another word than the list's is not
    // for the list.
    void adviceCame(const words::Advice &advice);

    // Whether typed Latin letters become Arabic ones (Re3vuzi); a switch closes the list.
    void setTransliterating(bool on);

    // The session's two switches; nothing is stored.
    bool listsWhileTyping() const { return m_session.options().list; }
    void setListsWhileTyping(bool on);
    bool replacesOnSpace() const { return m_session.options().replaceOnSpace; }
    void setReplacesOnSpace(bool on);

Q_SIGNALS:
    // The advice for `word`, which follows the text `before` in its paragraph, is wanted;
    // adviceCame() brings it.
    void adviceWanted(const QString &word, const QString &before);
    // The person took `chosen` for the `typed` word.
    void learned(const QString &typed, const QString &chosen);
    // A typed key gave this unit through the filter: its on-screen key shows the person what the
    // Latin key gave.
    void taught(char16_t unit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class WordProposalsProbe; // tests/support/probes.h

    bool keyPressed(QKeyEvent *event);
    bool committed(QInputMethodEvent *event);
    void fillMenu(QMenu *menu);
    typing::TextEnd textEnd() const;
    typing::Around around() const;
    void apply(const typing::Actions &actions);
    void applyEdit(const typing::Edit &edit);
    void ask();
    void render(bool follow);
    void place(const typing::Word &word);
    void changedBesideKeys();

    Memo *m_memo;
    QPointer<ProposalList> m_list;
    words::Speller::State m_source = words::Speller::State::Idle;
    typing::Session m_session;
    int m_inKey = 0;   // inside a key, or an edit of our own: changes are not the caret moving away
    QTimer m_ask;      // the advice is asked for once the key and its repaint are done
    QTimer m_callBack; // the session's deadline
};
