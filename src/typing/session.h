#pragma once

#include "words/advice.h"
#include "words/candidates.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <variant>

// What a key does, decided once for every place the person types. A front end (the window's text
// area, an input method) tells a session what happened and applies what it answers; the session
// touches no widget and runs no timer. Where it needs time to pass it asks to be called back, and
// it asks for advice through an action and is told when it came, so that any event loop can
// drive it.
namespace typing {

// One key as the front end got it.
struct Key
{
    enum Name {
        Character, // a key that types something and has no name here (a letter, a digit, a sign)
        Down,
        Up,
        Enter,
        Escape,
        Tab,
        Backspace,
        Left,
        Right,
        Space,
        Modifier, // Shift, Control, Alt... pressed alone: types nothing and commits nothing
        Other,    // any other key that types nothing (Home, F10...)
    };
    Name name = Other;
    QString text; // what the key types, as the platform gives it; empty for most named keys
    Qt::KeyboardModifiers modifiers;

    // Control, Alt or the logo key held: the key is a command of the application.
    bool isCommand() const { return modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier); }
};

// The end of the whole text, which the apostrophe step of the filter works on.
struct TextEnd
{
    bool empty = true;
    char16_t last = 0; // the last code unit; not read when `empty`
};

// What lies around the caret after a key, read by the front end without the session's help. Only
// the neighbourhood is needed: a paragraph may be a megabyte long.
struct Around
{
    QString before;   // the end of the caret's paragraph before the caret: at least NeighbourUnits
    bool cut = false; // `before` does not reach back to the paragraph's start
    QChar next;       // the unit after the caret in its paragraph, 0 at its end
    int caret = 0;    // where the caret is, in code units from the start of the text
    bool selection = false;
    // Whether advice can be had at all now (the dictionary loaded, the text editable, no menu
    // open over it).
    bool canAdvise = false;
};

// How much of the paragraph before the caret a front end gives in Around::before, when the
// paragraph has it: the longest word, and one unit more on either side to tell where it ends.
inline constexpr int NeighbourUnits = int(words::LongestWord) + 2;

// The list shows at most this many of the advice's proposals.
inline constexpr int ListRows = 5;
// The rows of the word before the last keys stay this long at most once the rows for the word as
// it now is have been asked for; usually they come within a few milliseconds.
inline constexpr int StaleMs = 250;

// Code points, not code units, are what a person deletes and what input methods count: a
// surrogate pair is one of them. `before` is the text before the caret.
int codePoints(QStringView text);
// How many code units the last `points` code points of `before` take (all of it when it holds
// fewer).
int unitsOfLast(QStringView before, int points);

// A change of the text that the front end makes at the caret, or at the end of the whole text.
// With a preedit, the word in the making is the session's own until it goes into the text: an
// edit then only inserts, and is what the front end commits.
struct Edit
{
    int deletePoints = 0; // code points to delete before the caret (or the end) first
    int deleteUnits = 0;  // the same counted in code units, for front ends that count those
    QString insert;       // then inserted there; the caret ends after it
    bool atEnd = false;   // at the end of the whole text, wherever the caret was; it goes there
    bool ownStep = false; // one step of its own in the undo history, and brought into view
};

// The word the list is about: where it starts (code units from the start of the text) and its
// letters.
struct Word
{
    int start = -1;
    QString text;
    bool operator==(const Word &other) const = default;
};

// Keys meant for rows that are not there yet. One rule for the list and the menu: a held key is
// applied to the rows once they come, or dropped; it never reaches the text later, where the
// state has moved on.
class HeldKeys
{
public:
    void hold(Key::Name key) { m_keys.append(key); }
    bool isEmpty() const { return m_keys.isEmpty(); }
    const QList<Key::Name> &keys() const { return m_keys; }
    // The rows came: the keys to apply to them in order, none held afterwards.
    QList<Key::Name> take() { return std::exchange(m_keys, {}); }
    // A key for the text came, the rows never came, or they are for another word.
    void drop() { m_keys.clear(); }

private:
    QList<Key::Name> m_keys;
};

// The states of the list.
struct Hidden
{
};
// Advice for `word` asked for and not in yet. `staleRows` are the rows of the word before the
// last key, still on screen and inert (none highlighted) until the new ones come; `held` are the
// list's keys that came meanwhile, for the rows to come.
struct Waiting
{
    Word word;
    QStringList staleRows;
    HeldKeys held;
};
// The advice for `word` is in. `rows` are what the list shows, none when the list is off or the
// advice has no proposals (the advice is still read by Space); `highlighted` is -1 while the keys
// still go to the text.
struct Showing
{
    Word word;
    words::Advice advice;
    QStringList rows;
    int highlighted = -1;
};
// Escape, or a proposal taken: no list for this word until a key changes it, and Space leaves it.
struct Dismissed
{
    Word word;
};
using State = std::variant<Hidden, Waiting, Showing, Dismissed>;

// What the list shows.
struct View
{
    QStringList rows; // none: the list is hidden
    int highlighted = -1;
    Word word;            // the word the rows are under
    bool waiting = false; // advice asked for the word and not in yet
    QString preedit;      // the word in the making, shown underlined where the caret is
};

// What the front end does after an event, in this order: apply the edit, or let the key go on to
// its own handling; light the key; tell the advice source what the person learned; ask for
// advice; start or stop the call back; show the view.
struct Actions
{
    std::optional<Edit> edit;
    // The list (or the preedit) took the key: the text stays as it was, and no afterKey() follows.
    bool taken = false;
    bool passOn = false; // the key goes on to the text area's own handling
    char16_t light = 0;  // the on-screen key appending this unit lights; 0 for none
    QString ask;         // ask the advice for this word (marks stripped by the source)
    std::optional<std::pair<QString, QString>> learned; // the person took .second for the typed .first
    int callBackMs = 0; // call deadlinePassed() this much later, unless a call back is due already
    bool cancelCallBack = false;
    bool render = false; // the view changed: show it
    bool follow = false; // the list stays, and follows the word wherever it now lies
};

// The session's switches; nothing is stored.
struct Options
{
    bool mode = true;            // typed Latin letters become Arabic ones (Re3vuzi)
    bool list = true;            // the list while typing
    bool replaceOnSpace = false; // Space replaces a word by its first proposal when the advice is sure
    // Where the word being typed lives: in the text (the window's text area), or in a preedit
    // that an input method framework shows where the person writes, apart from the document
    // until it is committed. With a preedit the session knows the whole word, so it reads no
    // text end and needs no afterKey(); a proposal sure enough to replace on Space is the row
    // highlighted first.
    enum class Composing { InText, Preedit } composing = Composing::InText;
};

// One text field's typing: the filter's decision for each typed character, and the list of
// proposals under the word at the caret. Every call returns what the front end must do.
class Session
{
public:
    Session() = default;
    explicit Session(const Options &options)
        : m_options(options)
    {}

    const Options &options() const { return m_options; }
    Actions setMode(bool on);
    Actions setList(bool on);
    Actions setReplaceOnSpace(bool on);

    const State &state() const { return m_state; }
    View view() const;
    // Whether advice was asked for the word at the caret and has not come yet.
    bool isWaiting() const { return std::holds_alternative<Waiting>(m_state); }
    // Whether afterKey() reads Around::before at all now: a front end may leave it empty when not.
    bool readsAround() const { return (m_options.list || m_options.replaceOnSpace) && m_options.mode; }

    // A key pressed. The list takes Down, Up, Enter and Escape (no modifier but the keypad's)
    // while it shows rows it can act on; a typed character is the filter's; any other key passes
    // on. Then, once the front end has applied it, afterKey().
    //
    // With a preedit (`end` is not read, and no afterKey() follows): a letter, a digit or an
    // apostrophe after a letter goes into the preedit through the filter, and Backspace takes
    // its last code point out. Space and Enter commit the highlighted row, or the preedit as it
    // stands (Space then a space, Enter no line break). Down and Up move through the rows,
    // waiting for them if they are still to come, and so does an Enter after them. Escape closes the list and
    // keeps the preedit; a second Escape commits the keys as they were typed. Any other key (a sign, Tab, an
    // arrow, a key with Control, Alt or the logo key) commits the preedit as it stands and goes on: no key
    // typed is ever lost. A modifier alone changes nothing. With no preedit, every key but a word's goes on.
    Actions key(const Key &key, const TextEnd &end = {});
    // One printable unit committed by an input method, typed as a key would be.
    Actions typed(char16_t unit, const TextEnd &end);
    // The key or commit has been applied: the list follows the word at the caret, is asked for
    // anew, or goes; after Space the word may be replaced. `typed` is what the key typed.
    Actions afterKey(const Around &now, QStringView typed);
    // The advice source can now answer (the dictionary has been read): the last key is looked at
    // again, unless the text or caret changed since.
    Actions sourceReady(const Around &now);
    // The advice for a word has come; for another word than the list's, it is not for the list.
    Actions adviceArrived(const words::Advice &advice);
    // The call back asked for is due.
    Actions deadlinePassed();
    // The text or caret changed from outside (a click, an on-screen key, a scroll, the focus
    // lost, the window moved, a menu opened): the list goes and its word is forgotten.
    Actions outsideChange();
    // A click on a row of the list.
    Actions clicked(int row);
    // The field loses the person's attention: focus out, reset, a switch of input method or of
    // application. A preedit is committed as it stands, and the list goes.
    Actions leave();

    // The word in the making (with a preedit), and the keys typed for it as they were typed:
    // what a second Escape commits.
    const QString &preedit() const { return m_preedit.text; }
    QString typedKeys() const;

    // The word that ends at the caret, when it is one the list proposes for: two units or more,
    // plain Arabic letters and the digits of chat spelling (2 to 9) only, at least one letter
    // among them, not cut by the limit on a word's length.
    static std::optional<Word> wordBefore(const Around &around);

private:
    // The preedit and the keys that made it, a run per key: one key, and the apostrophes that
    // changed its letter afterwards, so that Backspace and the Latin commit agree.
    struct Composition
    {
        struct Run
        {
            QString keys;
            qsizetype units = 0; // code units of `text` it owns
        };
        QString text;
        QList<Run> runs;
    };

    Actions preeditKey(const Key &key);
    Actions compose(char16_t unit);
    Actions eraseLastPoint();
    Actions escapeInPreedit();
    Actions commitChoice(const QString &tail);
    Actions commitAsItStands(const QString &tail, bool passOn);
    Actions composed();
    Actions forget();
    Actions dismiss();
    Actions pick(int row);
    bool act(Key::Name key, Actions &actions);
    Actions listKey(Key::Name key);
    Actions evaluate(const Around &now);
    std::optional<Edit> replacementBeforeSpace(const Around &now) const;

    Options m_options;
    State m_state;
    Composition m_preedit;
    // Nothing but keys changed the text or caret since the last key.
    bool m_lastKeyStands = false;
};

} // namespace typing
