#pragma once

#include "words/advice.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace imcore {

// The most rows the list of an input method shows.
inline constexpr int ListRows = 5;

// A key press as an input method framework hands it over, once the framework's key code has been
// read: a typed character, or one of the keys that the session treats by name.
struct Key
{
    enum Name {
        Character, // `character` holds what the key types
        Space,
        Enter,
        Escape,
        Tab,
        Backspace,
        Up,
        Down,
        Left,
        Right,
        Modifier, // Shift, Control, Alt... pressed alone: never commits anything
        Other,    // any other key that types nothing (Home, F1, Delete...)
    };
    Name name = Character;
    char32_t character = 0;
    // Control or Alt (or the logo key) held: the key is a command of the application.
    bool command = false;

    static Key typed(char32_t c) { return {Character, c, false}; }
    static Key named(Name n) { return {n, 0, false}; }
};

// What the list of proposals shows.
struct List
{
    enum Shape {
        Hidden,    // no word, or a word with nothing to propose
        Waiting,   // the advice for `word` was asked for and has not come
        Showing,   // `rows` for `word`, `highlighted` or none (-1)
        Dismissed, // Escape closed it; the word stays as typed until it changes
    };
    Shape shape = Hidden;
    QString word; // the preedit, marks stripped, as the advice knows it
    QStringList rows;
    int highlighted = -1;

    friend bool operator==(const List &, const List &) = default;
};

// What the front end does after one event, in this order: commit `commit`, then hand the key on
// to the application when `passOn`, then show the preedit and the list as the session holds them
// (render), ask the advice for `askAdvice`, and tell the advisor of `learned`.
struct Actions
{
    QString commit;
    bool passOn = false;
    bool changed = false; // the preedit or the list changed: render again
    QString askAdvice;
    // The person took `second` for the word `first`, from the list.
    std::optional<std::pair<QString, QString>> learned;
};

// One input field's word in the making, framework-free: keys come in, actions come out. The
// preedit is the Arabic the filter makes of the Latin keys typed since the last commit; it is
// committed on Space, Enter, a click on a row, punctuation, Tab, a command key, focus out and
// reset, so nothing typed is ever lost. Each event is one function and leaves an explicit state.
class Session
{
public:
    Actions key(const Key &key);
    // The advice for a word has come from the worker; ignored unless it is for the word waited for.
    Actions adviceArrived(const words::Advice &advice);
    // A click on a row of the list: that row is committed.
    Actions click(int row);
    // Focus out, reset, a switch of input method or application: the preedit as it stands.
    Actions commitAll();

    const QString &preedit() const { return m_preedit; }
    const List &list() const { return m_list; }
    // The keys typed for the preedit still standing, as typed (what the second Escape commits).
    QString latin() const;

private:
    // A run of the preedit and the keys that made it: one key, and the apostrophes that
    // changed its letter afterwards.
    struct Segment
    {
        QString keys;
        qsizetype units = 0; // code units of the preedit it owns
    };

    Actions typeLetter(char32_t c);
    Actions backspace();
    Actions move(int step);
    Actions escape();
    Actions commitChoice(const QString &tail);
    Actions commitAndPass();
    Actions wordChanged();
    void clear();

    QString m_preedit;
    QList<Segment> m_segments;
    List m_list;
    // Down and Up pressed while the rows were still being worked out: applied when they come
    // for the same word, dropped when the word changes first.
    int m_heldSteps = 0;
};

} // namespace imcore
