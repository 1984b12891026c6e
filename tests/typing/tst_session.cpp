/*
 * Drives a typing::Session by hand with keys, snapshots of the text round the caret, advice and a
 * passed deadline, and checks the state it ends in and the Actions it returns. In the transitions
 * table, reach() brings a new Session to the row's start, run() feeds it one event, and the two
 * describe() overloads turn the result into short strings to compare. Rows are in Latin letters:
 * ar() converts them on the way in, latin() converts them back on the way out. The other tests
 * call the session or its helper functions directly. Each test function run builds its own Session
 * where it needs one, so no state passes from row to row.
 */
#include "compose/transliteration.h"
#include "typing/session.h"

#include <QTest>

using namespace Qt::StringLiterals;
using typing::Actions;
using typing::Key;
using typing::Session;

// The typing engine without a window: every (state, event) pair of the list, and the filter's
// decisions as the engine hands them on. The words are written in Latin letters and turned into
// Arabic ones by the filter's own table, so that the rows read as they are typed.

namespace {

// Puts out exactly one unit for each unit taken in, so lengths and offsets counted in the Latin
// spelling hold for the Arabic text too: in "salam kitab" the second word starts at 6 in both.
QString ar(const QString &latin)
{
    QString arabic;
    for (const QChar c : latin)
        arabic.append(QChar(compose::transliterate(c.unicode())));
    return arabic;
}

// Back from Arabic letters to the Latin ones typed for them, for the descriptions.
QString latin(const QString &arabic)
{
    QString typed;
    for (const QChar c : arabic) {
        // A unit that no small letter gives, such as a space, a digit or a Latin letter, is shown
        // as it is.
        QChar back = c;
        // The first match from a upwards wins: if two Latin letters gave the same Arabic one, the
        // earlier would be shown, whichever was typed.
        for (char16_t l = u'a'; l <= u'z'; ++l) {
            if (compose::transliterate(l) == c.unicode()) {
                back = QChar(l);
                break;
            }
        }
        typed.append(back);
    }
    return typed;
}

// The text before the caret is `latin` through the filter; "|x" gives the unit after the caret.
typing::Around at(const QString &written, bool selection = false)
{
    // "kitab|a" gives the five units of kitab as the text before the caret and the Arabic letter
    // for a as the one after it. Only the first unit after the bar is used.
    typing::Around around;
    const qsizetype bar = written.indexOf(u'|');
    around.before = ar(bar < 0 ? written : written.first(bar));
    // front() must not be called on an empty string, so a bar at the very end leaves the next unit
    // unset, as if there were no bar.
    if (bar >= 0 && bar + 1 < written.size())
        around.next = ar(written.sliced(bar + 1)).front();
    // The caret equals the number of units before it, so the text counts as starting at position 0
    // and the "@6" of a described word is simply its offset in the row's text.
    around.caret = int(around.before.size());
    around.selection = selection;
    around.canAdvise = true;
    return around;
}

// Builds the answer to an ask: the word and its proposals both go through ar(), so the word
// compares equal to one cut from at(). A test that needs a known word sets that field on the
// result, as replacementOnSpace() does.
words::Advice advice(const QString &word, const QStringList &proposals, bool sure = false)
{
    QStringList arabic;
    for (const QString &p : proposals)
        arabic.append(ar(p));
    return words::Advice{ar(word), false, arabic, sure};
}

// The two lists differ in length on purpose of the checks: three rows belong to kitab and two to
// kita, so "rows:3", "stale:3" and "stale:2" tell whose rows are meant. Changing a length changes
// the expected strings.
const QStringList KitabRows{u"ktab"_s, u"katib"_s, u"kutub"_s};
const QStringList KitaRows{u"kita"_s, u"kitaa"_s};

Key named(Key::Name name, const QString &text = {}, Qt::KeyboardModifiers modifiers = {})
{
    return Key{name, text, modifiers};
}

// Reads a key as the rows write it, with at most one modifier at the end: "Down+keypad" loses its
// last 7 characters and becomes Down with the keypad modifier. Each chop() count is the length of
// its suffix, plus sign included.
Key keyFrom(const QString &written)
{
    Qt::KeyboardModifiers modifiers;
    QString name = written;
    if (name.endsWith(u"+shift"_s)) {
        modifiers = Qt::ShiftModifier;
        name.chop(6);
    } else if (name.endsWith(u"+ctrl"_s)) {
        modifiers = Qt::ControlModifier;
        name.chop(5);
    } else if (name.endsWith(u"+keypad"_s)) {
        modifiers = Qt::KeypadModifier;
        name.chop(7);
    }
    // Built once and shared by all calls. value() hands out a copy, so the modifiers set below
    // never get into the table.
    static const QHash<QString, Key> keys{
        {u"Down"_s, named(Key::Down)},
        {u"Up"_s, named(Key::Up)},
        {u"Enter"_s, named(Key::Enter, u"\r"_s)},
        {u"Escape"_s, named(Key::Escape, u"\x1b"_s)},
        {u"Tab"_s, named(Key::Tab, u"\t"_s)},
        {u"Backspace"_s, named(Key::Backspace, u"\b"_s)},
        {u"Left"_s, named(Key::Left)},
        {u"Right"_s, named(Key::Right)},
        {u"Space"_s, named(Key::Space, u" "_s)},
        {u"Home"_s, named(Key::Other)},
    };
    // Any name not in the table becomes a character key with that name as its text. That is how
    // "b", "3" and "'" work, but a misspelt "Down" would also be typed as text instead of failing
    // here.
    Key key = keys.value(name, named(Key::Character, name));
    key.modifiers = modifiers;
    return key;
}

// Gives the state as one line, for example "Waiting kitab@0 stale:2 held:1", where the number
// after @ is the word's start.
QString describe(const typing::State &state)
{
    const auto word = [](const typing::Word &w) { return latin(w.text) + u'@' + QString::number(w.start); };
    if (std::holds_alternative<typing::Hidden>(state))
        return u"Hidden"_s;
    if (const auto *waiting = std::get_if<typing::Waiting>(&state)) {
        QString text = u"Waiting "_s + word(waiting->word);
        // Stale rows and held keys are named only when there are some, so a plain "Waiting
        // kitab@0" also asserts that both are empty.
        if (!waiting->staleRows.isEmpty())
            text += u" stale:"_s + QString::number(waiting->staleRows.size());
        if (!waiting->held.isEmpty())
            text += u" held:"_s + QString::number(waiting->held.keys().size());
        return text;
    }
    if (const auto *showing = std::get_if<typing::Showing>(&state))
        return u"Showing %1 rows:%2 lit:%3"_s.arg(word(showing->word))
            .arg(showing->rows.size())
            .arg(showing->highlighted);
    // The three other states have returned by now. std::get throws on any alternative but
    // Dismissed, so a state added to the variant needs its own branch above.
    return u"Dismissed "_s + word(std::get<typing::Dismissed>(state).word);
}

// Joins the parts that are set, in a fixed order that the expected strings must follow. A part
// that is not set leaves no trace, so each comparison also checks that nothing else was asked for,
// and an empty string means that the event had no effect to carry out.
QString describe(const Actions &actions)
{
    QStringList parts;
    if (actions.taken)
        parts << u"taken"_s;
    if (actions.passOn)
        parts << u"pass"_s;
    if (actions.edit) {
        const typing::Edit &edit = *actions.edit;
        // "edit:-5+katib!" reads: delete five code points, insert katib, as a step of its own.
        // "@end" marks an edit with atEnd set.
        QString text = u"edit:-%1+%2"_s.arg(edit.deletePoints).arg(latin(edit.insert));
        // Units and code points differ only when a surrogate pair is deleted, so the units appear
        // just in that case.
        if (edit.deleteUnits != edit.deletePoints)
            text += u"(units %1)"_s.arg(edit.deleteUnits);
        if (edit.atEnd)
            text += u"@end"_s;
        if (edit.ownStep)
            text += u"!"_s;
        parts << text;
    }
    if (actions.light)
        parts << u"light:"_s + latin(QString(QChar(actions.light)));
    if (actions.learned)
        parts << u"learn:%1>%2"_s.arg(latin(actions.learned->first), latin(actions.learned->second));
    if (!actions.ask.isEmpty())
        parts << u"ask:"_s + latin(actions.ask);
    if (actions.callBackMs)
        parts << u"call:"_s + QString::number(actions.callBackMs);
    if (actions.cancelCallBack)
        parts << u"cancel"_s;
    if (actions.render)
        parts << u"render"_s;
    if (actions.follow)
        parts << u"follow"_s;
    return parts.join(u' ');
}

// The states a row starts from, each reached through events as a person would reach it.
void reach(Session &session, const QString &from)
{
    // The order matters: the session takes advice only for a word it is waiting for, so afterKey()
    // has to name the word first. Advice given to a hidden session is dropped, as the "hidden,
    // advice:kitab" row shows.
    const auto showing = [&session] {
        session.afterKey(at(u"kitab"_s), u"b");
        session.adviceArrived(advice(u"kitab"_s, KitabRows));
    };
    // A new Session is already hidden. The empty branch only keeps this name from reaching the
    // failure at the end.
    if (from == u"hidden") {
    } else if (from == u"waiting") {
        session.afterKey(at(u"kitab"_s), u"b");
    } else if (from == u"stale" || from == u"stale+held") {
        // kita gets its two rows, then another letter makes the word kitab. Its own advice has not
        // come, so the rows of kita stay on screen as stale ones.
        session.afterKey(at(u"kita"_s), u"a");
        session.adviceArrived(advice(u"kita"_s, KitaRows));
        session.afterKey(at(u"kitab"_s), u"b");
        // With stale rows showing, Down is not acted on but kept for the rows to come.
        if (from == u"stale+held")
            session.key(keyFrom(u"Down"_s), {});
    } else if (from == u"showing") {
        showing();
    } else if (from == u"lit") {
        showing();
        session.key(keyFrom(u"Down"_s), {});
    } else if (from == u"lit-last") {
        showing();
        // Three Downs light rows 0, 1 and 2, the last of KitabRows.
        for (int i = 0; i < 3; ++i)
            session.key(keyFrom(u"Down"_s), {});
    } else if (from == u"no rows") {
        session.afterKey(at(u"kitab"_s), u"b");
        session.adviceArrived(advice(u"kitab"_s, {}));
    } else if (from == u"sure") {
        // Sure advice alone replaces nothing: a new Session has the replacement switched off,
        // which switches() checks.
        session.setReplaceOnSpace(true);
        session.afterKey(at(u"kitab"_s), u"b");
        session.adviceArrived(advice(u"kitab"_s, KitabRows, true));
    } else if (from == u"dismissed") {
        showing();
        session.key(keyFrom(u"Escape"_s), {});
    } else {
        // QFAIL returns from this function only. transitions() still runs the event and its
        // comparisons, but the row already counts as failed.
        QFAIL(qPrintable(u"no such state: "_s + from));
    }
}

// Splits an event at its first colon into a kind and an argument: "click:1" becomes click and 1,
// while "deadline" has an empty argument. The Actions of the one call made are returned for
// describe().
Actions run(Session &session, const QString &event)
{
    const qsizetype colon = event.indexOf(u':');
    const QString kind = event.first(colon < 0 ? event.size() : colon);
    const QString arg = colon < 0 ? QString() : event.sliced(colon + 1);
    // Every key is told that the text ends in the last letter of kitab, whatever state the row
    // started from. The apostrophe's outcome depends on that letter.
    if (kind == u"key")
        return session.key(keyFrom(arg), typing::TextEnd{false, ar(u"kitab"_s).back().unicode()});
    // The second argument is what was typed. "x" stands for anything that is not a space;
    // "after-space" passes a real one, as the replacement looks for it.
    if (kind == u"after")
        return session.afterKey(at(arg), u"x");
    if (kind == u"after-space")
        return session.afterKey(at(arg), u" ");
    if (kind == u"after-selected")
        return session.afterKey(at(arg, true), u"x");
    if (kind == u"after-busy") {
        typing::Around around = at(arg);
        around.canAdvise = false;
        return session.afterKey(around, u"x");
    }
    // Advice for kitab has one row here, where reach() gave three. "rows:1" in an expected state
    // therefore proves that the new advice took the place of the old.
    if (kind == u"advice")
        return session.adviceArrived(advice(arg, arg == u"kitab" ? QStringList{u"kitaab"_s} : KitaRows));
    if (kind == u"advice-empty")
        return session.adviceArrived(advice(arg, {}));
    if (kind == u"deadline")
        return session.deadlinePassed();
    if (kind == u"outside")
        return session.outsideChange();
    if (kind == u"click")
        return session.clicked(arg.toInt());
    if (kind == u"mode-off")
        return session.setMode(false);
    if (kind == u"list-off")
        return session.setList(false);
    if (kind == u"ready")
        return session.sourceReady(at(arg));
    // QFAIL ends in a bare return, which does not compile in a function that returns Actions, so
    // the function behind it is called directly with the file and line.
    QTest::qFail(qPrintable(u"no such event: "_s + event), __FILE__, __LINE__);
    return {};
}

} // namespace

// Qt Test pairs the slots by name: a slot ending in _data fills a table, and the slot without the
// ending runs once for each of its rows. switches() has no table and runs once.
class tst_Session : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void transitions_data();
    void transitions();
    void filterThroughTheEngine_data();
    void filterThroughTheEngine();
    void wordBefore_data();
    void wordBefore();
    void codePoints_data();
    void codePoints();
    void aKeyTheListTookNeverReachesTheText_data();
    void aKeyTheListTookNeverReachesTheText();
    void replacementOnSpace_data();
    void replacementOnSpace();
    void switches();
};

void tst_Session::transitions_data()
{
    // The columns must stand in the order in which the row helper streams its values, and
    // transitions() fetches them by these names.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("actions");

    const auto row = [](const char *from, const char *event, const char *state, const char *actions) {
        QTest::addRow("%s, %s", from, event) << QString::fromUtf8(from) << QString::fromUtf8(event)
                                             << QString::fromUtf8(state) << QString::fromUtf8(actions);
    };
    // Hidden: every key is the text's.
    row("hidden", "key:Down", "Hidden", "pass");
    row("hidden", "key:Up", "Hidden", "pass");
    row("hidden", "key:Enter", "Hidden", "pass");
    row("hidden", "key:Escape", "Hidden", "pass");
    row("hidden", "key:Tab", "Hidden", "pass");
    row("hidden", "key:Backspace", "Hidden", "pass");
    row("hidden", "key:Left", "Hidden", "pass");
    row("hidden", "key:Right", "Hidden", "pass");
    // The space at the end of the expected string is the text inserted: Space goes in as an edit,
    // where Enter and Tab are passed on.
    row("hidden", "key:Space", "Hidden", "edit:-0+ ");
    row("hidden", "key:b", "Hidden", "edit:-0+b light:b");
    // Nothing is on screen yet, so no call back is asked for. Compare the rows with stale
    // proposals below, which add "call:250".
    row("hidden", "after:kitab", "Waiting kitab@0", "ask:kitab cancel render");
    // The word starts at 6, after the five letters of salam and the space.
    row("hidden", "after:salam kitab", "Waiting kitab@6", "ask:kitab cancel render");
    // One letter is not yet a word. The next three rows give a word that is not looked up either:
    // the caret is inside it, there is a selection, or no advice can be had at the moment.
    row("hidden", "after:k", "Hidden", "cancel");
    row("hidden", "after:kitab|a", "Hidden", "cancel");
    row("hidden", "after-selected:kitab", "Hidden", "cancel");
    row("hidden", "after-busy:kitab", "Hidden", "cancel");
    row("hidden", "advice:kitab", "Hidden", "");
    row("hidden", "deadline", "Hidden", "");
    row("hidden", "outside", "Hidden", "cancel");
    row("hidden", "click:0", "Hidden", "");
    row("hidden", "mode-off", "Hidden", "cancel");

    // Waiting with nothing on screen: the keys are the text's.
    row("waiting", "key:Down", "Waiting kitab@0", "pass");
    row("waiting", "key:Escape", "Waiting kitab@0", "pass");
    row("waiting", "key:b", "Waiting kitab@0", "edit:-0+b light:b");
    // The word has already been asked for, so the same word again asks for nothing.
    row("waiting", "after:kitab", "Waiting kitab@0", "");
    row("waiting", "after:kitabs", "Waiting kitabs@0", "ask:kitabs cancel render");
    row("waiting", "after:kitab ", "Hidden", "cancel render");
    // "follow" comes only when there are rows to place; the row below, with empty advice, renders
    // without it.
    row("waiting", "advice:kitab", "Showing kitab@0 rows:1 lit:-1", "cancel render follow");
    row("waiting", "advice-empty:kitab", "Showing kitab@0 rows:0 lit:-1", "cancel render");
    // An answer for a word that is no longer waited for is ignored. Without this a slow answer
    // would show rows for the wrong word.
    row("waiting", "advice:kita", "Waiting kitab@0", "");
    // The deadline only concerns stale rows, and there are none here.
    row("waiting", "deadline", "Waiting kitab@0", "");
    row("waiting", "outside", "Hidden", "cancel render");
    row("waiting", "click:0", "Waiting kitab@0", "");
    row("waiting", "mode-off", "Hidden", "cancel render");
    row("waiting", "list-off", "Hidden", "cancel render");

    // Waiting with the rows of the word before on screen: Down is held for the new rows, Up and
    // Enter only behind it; a key for the text drops what was held.
    row("stale", "key:Down", "Waiting kitab@0 stale:2 held:1", "taken");
    row("stale", "key:Down+keypad", "Waiting kitab@0 stale:2 held:1", "taken");
    row("stale", "key:Down+shift", "Waiting kitab@0 stale:2", "pass");
    row("stale", "key:Up", "Waiting kitab@0 stale:2", "pass");
    row("stale", "key:Enter", "Waiting kitab@0 stale:2", "pass");
    row("stale", "key:Escape", "Dismissed kitab@0", "taken cancel render");
    row("stale", "key:Tab", "Waiting kitab@0 stale:2", "pass");
    row("stale", "key:s", "Waiting kitab@0 stale:2", "edit:-0+s light:s");
    // The old rows stay while the new word is asked for, which avoids an empty list between two
    // letters. The call back after 250 ms limits how long: "stale, deadline" then takes them away
    // and goes on waiting.
    row("stale", "after:kitabs", "Waiting kitabs@0 stale:2", "ask:kitabs call:250 render");
    row("stale", "after:kitab", "Waiting kitab@0 stale:2", "follow");
    row("stale", "advice:kitab", "Showing kitab@0 rows:1 lit:-1", "cancel render follow");
    row("stale", "advice:kita", "Waiting kitab@0 stale:2", "");
    row("stale", "deadline", "Waiting kitab@0", "render");
    row("stale", "outside", "Hidden", "cancel render");
    row("stale", "click:1", "Waiting kitab@0 stale:2", "");
    row("stale", "list-off", "Hidden", "cancel render");
    // Enter is held only because a Down is held before it. In the "stale" rows above the same key
    // is passed to the text.
    row("stale+held", "key:Enter", "Waiting kitab@0 stale:2 held:2", "taken");
    row("stale+held", "key:Up", "Waiting kitab@0 stale:2 held:2", "taken");
    row("stale+held", "key:Down", "Waiting kitab@0 stale:2 held:2", "taken");
    row("stale+held", "key:Escape", "Dismissed kitab@0", "taken cancel render");
    row("stale+held", "key:s", "Waiting kitab@0 stale:2", "edit:-0+s light:s");
    row("stale+held", "key:'", "Waiting kitab@0 stale:2", "edit:-0+@end!");
    row("stale+held", "key:Backspace", "Waiting kitab@0 stale:2", "pass");
    row("stale+held", "key:Left", "Waiting kitab@0 stale:2", "pass");
    row("stale+held", "key:Right", "Waiting kitab@0 stale:2", "pass");
    row("stale+held", "key:Space", "Waiting kitab@0 stale:2", "edit:-0+ ");
    row("stale+held", "key:Tab", "Waiting kitab@0 stale:2", "pass");
    row("stale+held", "key:Home", "Waiting kitab@0 stale:2", "pass");
    row("stale+held", "key:Down+ctrl", "Waiting kitab@0 stale:2", "pass");
    // The held Down is played on the new rows as they arrive, so row 0 is lit. The same advice
    // without a held key, in "stale, advice:kitab", leaves lit at -1.
    row("stale+held", "advice:kitab", "Showing kitab@0 rows:1 lit:0", "cancel render follow");
    // With no rows to move in, the held Down is simply dropped; it does not turn up as a key for
    // the text.
    row("stale+held", "advice-empty:kitab", "Showing kitab@0 rows:0 lit:-1", "cancel render");
    // The deadline clears the held keys together with the stale rows, as neither is named in the
    // state.
    row("stale+held", "deadline", "Waiting kitab@0", "render");
    row("stale+held", "outside", "Hidden", "cancel render");

    // Rows for the word at the caret.
    row("showing", "key:Down", "Showing kitab@0 rows:3 lit:0", "taken render");
    row("showing", "key:Up", "Showing kitab@0 rows:3 lit:-1", "pass");
    row("showing", "key:Enter", "Showing kitab@0 rows:3 lit:-1", "pass");
    row("showing", "key:Escape", "Dismissed kitab@0", "taken cancel render");
    row("showing", "key:Tab", "Showing kitab@0 rows:3 lit:-1", "pass");
    row("showing", "key:Backspace", "Showing kitab@0 rows:3 lit:-1", "pass");
    row("showing", "key:Left", "Showing kitab@0 rows:3 lit:-1", "pass");
    row("showing", "key:Right", "Showing kitab@0 rows:3 lit:-1", "pass");
    row("showing", "key:Space", "Showing kitab@0 rows:3 lit:-1", "edit:-0+ ");
    row("showing", "key:3", "Showing kitab@0 rows:3 lit:-1", "edit:-0+3");
    row("showing", "after:kitab", "Showing kitab@0 rows:3 lit:-1", "follow");
    // The three rows on screen become stale at once, and a click on them no longer chooses
    // anything, as "stale, click:1" shows.
    row("showing", "after:kitaba", "Waiting kitaba@0 stale:3", "ask:kitaba call:250 render");
    row("showing", "after:kita", "Waiting kita@0 stale:3", "ask:kita call:250 render");
    row("showing", "after:kitab ", "Hidden", "cancel render");
    row("showing", "after-space:kitab ", "Hidden", "cancel render");
    row("showing", "after-selected:kitab", "Hidden", "cancel render");
    row("showing", "advice:kitab", "Showing kitab@0 rows:1 lit:-1", "cancel render follow");
    row("showing", "advice:kita", "Showing kitab@0 rows:3 lit:-1", "");
    row("showing", "deadline", "Showing kitab@0 rows:3 lit:-1", "");
    row("showing", "outside", "Hidden", "cancel render");
    // Row 1 is katib: the five letters of kitab go and katib comes in. The state then names the
    // new word as dismissed, so the list does not open again for the word just chosen.
    row("showing", "click:1", "Dismissed katib@0", "edit:-5+katib! learn:kitab>katib cancel render");
    // A row number past the end is ignored.
    row("showing", "click:7", "Showing kitab@0 rows:3 lit:-1", "");
    row("showing", "mode-off", "Hidden", "cancel render");
    row("showing", "list-off", "Hidden", "cancel render");
    // With the replacement on, the advice stays for Space when the list goes.
    row("sure", "list-off", "Showing kitab@0 rows:0 lit:-1", "render");
    // Six points are deleted: the five letters of kitab and the space that was just typed. The
    // first proposal goes in with a space of its own, so the text keeps its space.
    row("sure", "after-space:kitab ", "Hidden", "edit:-6+ktab ! cancel render");
    // The advice was for kitab, but the word before the space is now kitaa, so nothing is
    // replaced.
    row("sure", "after-space:kitaa ", "Hidden", "cancel render");
    row("lit", "key:Down", "Showing kitab@0 rows:3 lit:1", "taken render");
    // Up on the first row puts the light out, from 0 to -1, and the key is still taken. The next
    // Up is the text's, as in "showing, key:Up".
    row("lit", "key:Up", "Showing kitab@0 rows:3 lit:-1", "taken render");
    row("lit", "key:Enter", "Dismissed ktab@0", "taken edit:-5+ktab! learn:kitab>ktab cancel render");
    row("lit", "key:Enter+keypad", "Dismissed ktab@0", "taken edit:-5+ktab! learn:kitab>ktab cancel render");
    row("lit", "key:Enter+shift", "Showing kitab@0 rows:3 lit:0", "pass");
    row("lit", "key:Escape", "Dismissed kitab@0", "taken cancel render");
    row("lit", "key:b", "Showing kitab@0 rows:3 lit:0", "edit:-0+b light:b");
    // New advice starts unlit even if a row was lit before, so that Enter cannot take a row nobody
    // moved to.
    row("lit", "advice:kitab", "Showing kitab@0 rows:1 lit:-1", "cancel render follow");
    // The light stops at the last row, 2 of 0 to 2, and does not go round to the first.
    row("lit-last", "key:Down", "Showing kitab@0 rows:3 lit:2", "taken render");
    row("no rows", "key:Down", "Showing kitab@0 rows:0 lit:-1", "pass");
    // With no rows there is nothing to dismiss, so Escape belongs to the text.
    row("no rows", "key:Escape", "Showing kitab@0 rows:0 lit:-1", "pass");
    row("no rows", "click:0", "Showing kitab@0 rows:0 lit:-1", "");

    // Dismissed: the same word shows nothing again; another one does.
    row("dismissed", "key:Down", "Dismissed kitab@0", "pass");
    row("dismissed", "key:Escape", "Dismissed kitab@0", "pass");
    row("dismissed", "after:kitab", "Dismissed kitab@0", "");
    row("dismissed", "after:kita", "Waiting kita@0", "ask:kita cancel render");
    row("dismissed", "advice:kitab", "Dismissed kitab@0", "");
    row("dismissed", "after-space:kitab ", "Hidden", "cancel render");
    row("dismissed", "outside", "Hidden", "cancel render");
    row("dismissed", "click:0", "Dismissed kitab@0", "");

    // The source became ready: the last key is looked at again, unless something else moved.
    row("hidden", "ready:kitab", "Hidden", "");
    row("waiting", "ready:kitab", "Waiting kitab@0", "");
}

void tst_Session::transitions()
{
    QFETCH(QString, from);
    QFETCH(QString, event);
    QFETCH(QString, state);
    QFETCH(QString, actions);
    Session session;
    reach(session, from);
    // The Actions of the steps inside reach() are thrown away; only those of this one event are
    // compared.
    const Actions done = run(session, event);
    QCOMPARE(describe(session.state()), state);
    QCOMPARE(describe(done), actions);
}

void tst_Session::filterThroughTheEngine_data()
{
    QTest::addColumn<bool>("mode");
    QTest::addColumn<QString>("text"); // the whole text; the caret need not be at its end
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("actions");

    QTest::newRow("s") << true << QString() << u"s"_s << u"edit:-0+s light:s"_s;
    QTest::newRow("S") << true << QString() << u"S"_s << u"edit:-0+\u0635 light:\u0635"_s;
    QTest::newRow("digit") << true << QString() << u"3"_s << u"edit:-0+3"_s;
    // The apostrophe works on the letter before it: that one is deleted and the letter typed as c
    // takes its place, with "light" naming the new letter.
    QTest::newRow("s'") << true << ar(u"s"_s) << u"'"_s << u"edit:-1+c@end! light:c"_s;
    QTest::newRow("h' gives the word Allah")
        << true << ar(u"h"_s) << u"'"_s << u"edit:-1+allh@end! light:a"_s;
    // Nothing at all is done here; the key is not even passed on.
    QTest::newRow("' on an empty text") << true << QString() << u"'"_s << QString();
    // No row names it: the text stays as it is, and the caret goes to the end.
    QTest::newRow("' after a letter no row names") << true << ar(u"b"_s) << u"'"_s << u"edit:-0+@end!"_s;
    // The last unit is the second half of a pair. Nothing is deleted, so the pair is not cut in
    // two.
    QTest::newRow("' after half a surrogate pair") << true << u"\U0001F600"_s << u"'"_s << u"edit:-0+@end!"_s;
    // latin() shows the Arabic and the Latin letter alike as s. The missing "light" is what sets
    // this row apart from the first one.
    QTest::newRow("mode off, s") << false << QString() << u"s"_s << u"edit:-0+s"_s;
    QTest::newRow("mode off, '") << false << ar(u"s"_s) << u"'"_s << u"edit:-0+'"_s;
}

void tst_Session::filterThroughTheEngine()
{
    QFETCH(bool, mode);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QString, actions);
    Session session;
    session.setMode(mode);
    // back() must not be called on an empty string, so an empty text is given with a zero unit.
    const typing::TextEnd end{text.isEmpty(), text.isEmpty() ? char16_t(0) : text.back().unicode()};
    // The same end can serve both calls: the session returns the edit but does not carry it out,
    // so the text in this test never changes. Both paths must give the same string.
    Actions done = session.key(Key{Key::Character, typed, {}}, end);
    // With the mode off the letter stays Latin: written back as it is.
    QCOMPARE(describe(done), actions);
    // An input method's commit goes the same way, unit by unit.
    done = session.typed(typed.front().unicode(), end);
    QCOMPARE(describe(done), actions);
}

// The start is an offset into the text before the caret, counted in units. -1 stands for no word,
// and the word column is then not looked at.
void tst_Session::wordBefore_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("start"); // -1: no word
    QTest::addColumn<QString>("word");

    const QString kitab = ar(u"kitab"_s);
    QTest::newRow("word") << kitab << false << QString() << 0 << kitab;
    QTest::newRow("second word") << ar(u"salam kitab"_s) << false << QString() << 6 << kitab;
    QTest::newRow("after a line break") << ar(u"kitab"_s) << false << QString() << 0 << kitab;
    QTest::newRow("one letter") << ar(u"k"_s) << false << QString() << -1 << QString();
    QTest::newRow("caret after a space") << kitab + u' ' << false << QString() << -1 << QString();
    QTest::newRow("caret inside the word") << ar(u"kita"_s) << false << ar(u"b"_s) << -1 << QString();
    QTest::newRow("a space after the caret") << kitab << false << u" "_s << 0 << kitab;
    // Letters of two scripts in one run make it no word at all; the Arabic part is not cut out and
    // offered by itself.
    QTest::newRow("Latin and Arabic") << u"abc"_s + kitab << false << QString() << -1 << QString();
    QTest::newRow("harakat") << ar(u"sa"_s) + u"\u064E"_s + ar(u"la"_s) << false << QString() << -1
                             << QString();
    QTest::newRow("tatweel") << ar(u"s"_s) + u"\u0640"_s + ar(u"la"_s) << false << QString() << -1
                             << QString();
    QTest::newRow("Arabic-Indic digit")
        << ar(u"sla"_s) + u"\u0663"_s << false << QString() << -1 << QString();
    // Chat spelling writes letters as digits: the filter leaves them, the list reads them.
    QTest::newRow("sa3a") << ar(u"sa"_s) + u"3"_s + ar(u"a"_s) << false << QString() << 0
                          << ar(u"sa"_s) + u"3"_s + ar(u"a"_s);
    QTest::newRow("3arabi") << u"3"_s + ar(u"arabi"_s) << false << QString() << 0 << u"3"_s + ar(u"arabi"_s);
    // The digit belongs to the word, so the start is 3, right after "ya ", and not 4.
    QTest::newRow("7abibi after a word")
        << ar(u"ya "_s) + u"7"_s + ar(u"abibi"_s) << false << QString() << 3 << u"7"_s + ar(u"abibi"_s);
    QTest::newRow("ending in a digit")
        << ar(u"ma"_s) + u"2"_s << false << QString() << 0 << ar(u"ma"_s) + u"2"_s;
    // Two units are enough if one of them is a letter, whereas a single letter is no word and
    // digits alone are none either.
    QTest::newRow("one letter, one digit")
        << ar(u"a"_s) + u"3"_s << false << QString() << 0 << ar(u"a"_s) + u"3"_s;
    QTest::newRow("a number") << u"2024"_s << false << QString() << -1 << QString();
    QTest::newRow("a number after a word")
        << ar(u"sana "_s) + u"2024"_s << false << QString() << -1 << QString();
    QTest::newRow("0 and 1 are no letters")
        << ar(u"sa"_s) + u"1"_s + ar(u"a"_s) << false << QString() << -1 << QString();
    QTest::newRow("a chat digit before the caret, a letter after")
        << ar(u"sa"_s) + u"3"_s << false << ar(u"a"_s) << -1 << QString();
    QTest::newRow("Latin, Arabic and digits")
        << u"sa"_s + ar(u"la"_s) + u"3"_s << false << QString() << -1 << QString();
    QTest::newRow("lone high surrogate before")
        << u"\xD800"_s + ar(u"sala"_s) << false << QString() << -1 << QString();
    QTest::newRow("lone low surrogate after") << ar(u"salam"_s) << false << u"\xDC00"_s << -1 << QString();
    QTest::newRow("a run longer than a word")
        << QString(60, QChar(0x0633)) << false << QString() << -1 << QString();
    // The front end gave only the end of a long run: it may be longer still.
    QTest::newRow("cut at the start of what was given")
        << QString(40, QChar(0x0633)) << true << QString() << -1 << QString();
    // The same 40 letters as in the row above, but known to be complete, are a word. With the 60
    // of the earlier row, this places the longest allowed length somewhere from 40 up to 59.
    QTest::newRow("not cut") << QString(40, QChar(0x0633)) << false << QString() << 0
                             << QString(40, QChar(0x0633));
}

void tst_Session::wordBefore()
{
    QFETCH(QString, before);
    QFETCH(bool, cut);
    QFETCH(QString, next);
    QFETCH(int, start);
    QFETCH(QString, word);
    typing::Around around;
    around.before = before;
    around.cut = cut;
    around.next = next.isEmpty() ? QChar() : next.front();
    // The text given starts at 1000, not at 0, so a start that was only an offset into it would
    // fail. For "salam kitab" the caret is at 1011 and the word must start at 1006.
    around.caret = 1000 + int(before.size());
    const std::optional<typing::Word> found = Session::wordBefore(around);
    // Covers the rows without a word; the comparisons below run only if there is one to read.
    QCOMPARE(found.has_value(), start >= 0);
    if (found) {
        QCOMPARE(found->start, 1000 + start);
        QCOMPARE(found->text, word);
    }
}

void tst_Session::codePoints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("unitsOfLastTwo");

    QTest::newRow("empty") << QString() << 0 << 0;
    QTest::newRow("Arabic") << ar(u"kitab"_s) << 5 << 2;
    // Three units but two code points: the a is one unit and the pair is two, so the last two
    // points take 3 units.
    QTest::newRow("a pair") << u"a\U0001F600"_s << 2 << 3;
    QTest::newRow("two pairs") << u"\U0001F600\U0001F601"_s << 2 << 4;
    QTest::newRow("lone high surrogate") << u"a\xD800"_s << 2 << 2;
    QTest::newRow("lone low surrogate") << u"\xDC00\xDC00"_s << 2 << 2;
    // A low half followed by a high one is no pair; each counts as a point of its own, as any lone
    // half does.
    QTest::newRow("low then high") << u"\xDC00\xD800"_s << 2 << 2;
}

void tst_Session::codePoints()
{
    QFETCH(QString, text);
    QFETCH(int, points);
    QFETCH(int, unitsOfLastTwo);
    QCOMPARE(typing::codePoints(text), points);
    QCOMPARE(typing::unitsOfLast(text, 2), unitsOfLastTwo);
    // Asking for more code points than there are gives the whole text, also when it is empty:
    // there 3 are asked for and 0 come back.
    QCOMPARE(typing::unitsOfLast(text, points + 3), text.size());
}

void tst_Session::aKeyTheListTookNeverReachesTheText_data()
{
    QTest::addColumn<bool>("answer"); // the rows for the new word come at the end
    QTest::newRow("the rows come after the letter") << true;
    QTest::newRow("the rows never come") << false;
}

// Down taken for rows still to come, then a letter: the letter is typed where the caret is and
// Down is gone for good, whether the rows for the word before the letter come or not.
void tst_Session::aKeyTheListTookNeverReachesTheText()
{
    QFETCH(bool, answer);
    Session session;
    const typing::TextEnd end{false, ar(u"a"_s).back().unicode()};
    session.afterKey(at(u"kita"_s), u"a");
    session.adviceArrived(advice(u"kita"_s, KitaRows));
    QCOMPARE(describe(session.key(keyFrom(u"b"_s), end)), u"edit:-0+b light:b"_s);
    // From here kita's two rows are stale, which is what makes the next Down be held and not
    // passed on.
    QCOMPARE(describe(session.afterKey(at(u"kitab"_s), u"b")), u"ask:kitab call:250 render"_s);
    QCOMPARE(describe(session.key(keyFrom(u"Down"_s), end)), u"taken"_s);
    // The letter is written at once and drops the held Down; the description shows only the
    // letter's own edit.
    QCOMPARE(describe(session.key(keyFrom(u"s"_s), end)), u"edit:-0+s light:s"_s);
    QCOMPARE(describe(session.afterKey(at(u"kitabs"_s), u"s")), u"ask:kitabs call:250 render"_s);
    // Both outcomes come too late to matter for kitab: its advice no longer fits the word kitabs,
    // and the deadline only takes the old rows away. So the stale rows remain in the first case
    // and are gone in the second.
    const Actions late =
        answer ? session.adviceArrived(advice(u"kitab"_s, KitabRows)) : session.deadlinePassed();
    QVERIFY(!late.edit);
    QVERIFY(!late.passOn);
    QCOMPARE(describe(session.state()), answer ? u"Waiting kitabs@0 stale:2"_s : u"Waiting kitabs@0"_s);
    // Nothing held is left for the word's own rows either.
    const Actions own = session.adviceArrived(advice(u"kitabs"_s, KitabRows));
    QCOMPARE(describe(own), u"cancel render follow"_s);
    // Had the Down survived, row 0 would be lit now, as in "stale+held, advice:kitab".
    QCOMPARE(session.view().highlighted, -1);
}

void tst_Session::replacementOnSpace_data()
{
    QTest::addColumn<bool>("switchedOn");
    QTest::addColumn<bool>("listOn");
    QTest::addColumn<bool>("sure");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("before"); // after Space
    QTest::addColumn<bool>("replaced");

    QTest::newRow("on, sure") << true << true << true << false << u"kitab "_s << true;
    // The replacement does not need the list: the advice is still asked for and kept, with no rows
    // shown.
    QTest::newRow("on, sure, the list off") << true << false << true << false << u"kitab "_s << true;
    QTest::newRow("on, not sure") << true << true << false << false << u"kitab "_s << false;
    QTest::newRow("off, sure") << false << true << true << false << u"kitab "_s << false;
    QTest::newRow("on, sure, but known") << true << true << true << true << u"kitab "_s << false;
    QTest::newRow("on, sure, the word changed") << true << true << true << false << u"kitaa "_s << false;
    // The letters are the same, but the word now starts at 6 and the advice was for the one at 0.
    // The position must match as well as the text.
    QTest::newRow("on, sure, second word") << true << true << true << false << u"salam kitab "_s << false;
}

void tst_Session::replacementOnSpace()
{
    QFETCH(bool, switchedOn);
    QFETCH(bool, listOn);
    QFETCH(bool, sure);
    QFETCH(bool, known);
    QFETCH(QString, before);
    QFETCH(bool, replaced);
    Session session;
    session.setReplaceOnSpace(switchedOn);
    session.setList(listOn);
    session.afterKey(at(u"kitab"_s), u"b");
    words::Advice answer = advice(u"kitab"_s, KitabRows, sure);
    // Set after advice() has built the answer, as that helper takes no argument for it.
    answer.known = known;
    session.adviceArrived(answer);
    const Actions done = session.afterKey(at(before), u" ");
    QCOMPARE(done.edit.has_value(), replaced);
    if (replaced) {
        // Five letters and the space typed after them; the inserted text brings the space back.
        QCOMPARE(done.edit->deletePoints, 6);
        QCOMPARE(done.edit->insert, ar(u"ktab "_s));
        QVERIFY(done.edit->ownStep);
    }
    // The space ends the word, so the session is hidden in each row, replaced or not.
    QCOMPARE(describe(session.state()), u"Hidden"_s);
}

void tst_Session::switches()
{
    Session session;
    QVERIFY(session.options().mode && session.options().list && !session.options().replaceOnSpace);
    // The list off and no replacement: nothing is asked for what is typed.
    session.setList(false);
    // Only "cancel" comes back: no ask, and nothing to render.
    QCOMPARE(describe(session.afterKey(at(u"kitab"_s), u"b")), u"cancel"_s);
    // The replacement alone still needs the advice.
    session.setReplaceOnSpace(true);
    QCOMPARE(describe(session.afterKey(at(u"kitab"_s), u"b")), u"ask:kitab cancel render"_s);
    // The advice is kept for Space but no rows are shown, so "follow" is missing here and the view
    // below is empty.
    QCOMPARE(describe(session.adviceArrived(advice(u"kitab"_s, KitabRows))), u"cancel render"_s);
    QCOMPARE(session.view().rows, QStringList());
    // Both off: the word is forgotten.
    session.setReplaceOnSpace(false);
    // With the list already off, switching off the replacement leaves no use for the advice, and
    // the session hides without waiting for another key.
    QCOMPARE(describe(session.state()), u"Hidden"_s);
    // The list back on: the word is looked at again at the next key.
    session.setList(true);
    QCOMPARE(describe(session.afterKey(at(u"kitab"_s), u"b")), u"ask:kitab cancel render"_s);
    // The mode off: nothing is proposed for what is typed.
    session.setMode(false);
    QCOMPARE(describe(session.afterKey(at(u"kitab"_s), u"b")), u"cancel"_s);
}

// Creates no application object, so no event loop runs. The tests need none, as deadlines and
// advice are handed in as plain calls. The moc file is included below because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(tst_Session)

#include "tst_session.moc"
