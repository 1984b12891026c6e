// The typing session with a preedit, as the input methods drive it.
#include "typing/session.h"

#include <QHash>
#include <QTest>

using namespace Qt::StringLiterals;
using typing::Actions;
using typing::Key;
using typing::Session;

namespace {

// The advice a test hands over, and only when its script says so: a fake advice source without
// any timing in it.
words::Advice adviceFor(const QString &word)
{
    static const QHash<QString, words::Advice> fixture = {
        // kitab: the filter makes كإتاب
        {u"كإتاب"_s, {u"كإتاب"_s, false, {u"كتاب"_s, u"كاتب"_s, u"كتب"_s}, false}},
        // 3arabi: the digit stays a digit in the preedit
        {u"3ارابإ"_s, {u"3ارابإ"_s, false, {u"عربي"_s, u"عربية"_s}, false}},
        // salam: sure enough to replace on Space
        {u"سالام"_s, {u"سالام"_s, false, {u"سلام"_s}, true}},
    };
    words::Advice advice = fixture.value(word);
    advice.word = word; // a word the fixture does not name has nothing to propose
    return advice;
}

Key typed(QChar c, Qt::KeyboardModifiers modifiers = {})
{
    return {Key::Character, QString(c), modifiers};
}

Key named(Key::Name name)
{
    return {name, {}, {}};
}

typing::Options withPreedit()
{
    typing::Options options;
    options.composing = typing::Options::Composing::Preedit;
    options.replaceOnSpace = true;
    return options;
}

// Runs a script of events through a session and writes down what the application receives:
// the commits, and each key handed on as [name]. Tokens: a run of plain characters types them;
// <Space> <Enter> <Esc> <BS> <Down> <Up> <Tab> <Left> <Shift> <C-c> <A-x> name keys; <advice>
// answers the newest question, <old> the one before it; <click1> clicks the second row;
// <focusout>; <deadline> is the call back asked for.
struct Run
{
    Session session{withPreedit()};
    QString received;
    QStringList asked;
    QStringList learned;

    void apply(const Actions &actions, const QString &keyName)
    {
        if (actions.edit) {
            // Only ever a commit: the preedit is the session's own.
            QCOMPARE(actions.edit->deletePoints, 0);
            received += actions.edit->insert;
        }
        if (actions.passOn)
            received += u'[' + keyName + u']';
        QVERIFY(!(actions.passOn && actions.taken));
        if (!actions.ask.isEmpty())
            asked.append(actions.ask);
        if (actions.learned)
            learned.append(actions.learned->first + u'→' + actions.learned->second);
    }

    void token(const QString &t)
    {
        static const QHash<QString, Key::Name> names = {
            {u"Space"_s, Key::Space},  {u"Enter"_s, Key::Enter}, {u"Esc"_s, Key::Escape},
            {u"BS"_s, Key::Backspace}, {u"Down"_s, Key::Down},   {u"Up"_s, Key::Up},
            {u"Tab"_s, Key::Tab},      {u"Left"_s, Key::Left},   {u"Shift"_s, Key::Modifier},
        };
        static const QHash<QChar, Qt::KeyboardModifier> commands = {
            {u'C', Qt::ControlModifier}, {u'A', Qt::AltModifier}, {u'M', Qt::MetaModifier}};
        if (t == u"advice"_s || t == u"old"_s) {
            const qsizetype back = t == u"old"_s ? 2 : 1;
            if (asked.size() >= back)
                apply(session.adviceArrived(adviceFor(asked.at(asked.size() - back))), {});
        } else if (t == u"focusout"_s) {
            apply(session.leave(), {});
        } else if (t == u"deadline"_s) {
            apply(session.deadlinePassed(), {});
        } else if (t.startsWith(u"click"_s)) {
            apply(session.clicked(t.mid(5).toInt()), {});
        } else if (t.size() == 3 && t.at(1) == u'-' && commands.contains(t.at(0))) {
            apply(session.key(typed(t.at(2), commands.value(t.at(0)))), t);
        } else {
            QVERIFY2(names.contains(t), qPrintable(t));
            apply(session.key(named(names.value(t))), t);
        }
    }

    void script(const QString &text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == u'<') {
                const qsizetype end = text.indexOf(u'>', i);
                token(text.mid(i + 1, end - i - 1));
                i = end;
            } else {
                apply(session.key(typed(text.at(i))), QString(text.at(i)));
            }
        }
    }
};

// What the list is, and what the panel shows of it.
QString describe(const Session &session)
{
    const typing::State &state = session.state();
    if (std::holds_alternative<typing::Hidden>(state))
        return u"hidden"_s;
    if (std::holds_alternative<typing::Dismissed>(state))
        return u"dismissed"_s;
    if (const auto *waiting = std::get_if<typing::Waiting>(&state)) {
        QString text = u"waiting "_s + waiting->word.text;
        if (!waiting->staleRows.isEmpty())
            text += u" over %1 inert"_s.arg(waiting->staleRows.size());
        return text;
    }
    const auto &showing = std::get<typing::Showing>(state);
    if (showing.rows.isEmpty())
        return u"no rows"_s;
    return u"rows %1 at %2"_s.arg(showing.rows.size()).arg(showing.highlighted);
}

} // namespace

class TestPreedit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void events_data();
    void events();
};

void TestPreedit::events_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("received"); // commits and keys handed on, in order
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("learned");

    // The preedit: the filter's letters, the apostrophe step inside it. The list follows the
    // same word rule as in a text: two units or more, plain letters and chat digits.
    QTest::newRow("s") << u"s"_s << u""_s << u"س"_s << u"hidden"_s << u""_s;
    QTest::newRow("s'") << u"s'"_s << u""_s << u"ش"_s << u"hidden"_s << u""_s;
    QTest::newRow("ki asks") << u"ki"_s << u""_s << u"كإ"_s << u"waiting كإ"_s << u""_s;
    QTest::newRow("kitab") << u"kitab"_s << u""_s << u"كإتاب"_s << u"waiting كإتاب"_s << u""_s;
    QTest::newRow("s'a") << u"s'a"_s << u""_s << u"شا"_s << u"waiting شا"_s << u""_s;
    QTest::newRow("a mark: written with care, nothing proposed")
        << u"ba'"_s << u""_s << u"باً"_s << u"hidden"_s << u""_s;
    QTest::newRow("d'' twice") << u"d''"_s << u""_s << u"ض"_s << u"hidden"_s << u""_s;
    QTest::newRow("apostrophe after a letter no row names")
        << u"bb'"_s << u""_s << u"بب"_s << u"waiting بب"_s << u""_s;
    QTest::newRow("apostrophe with no word goes on") << u"'"_s << u"[']"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("hyphen is hamza") << u"-"_s << u""_s << u"ء"_s << u"hidden"_s << u""_s;
    QTest::newRow("3arabi: a chat digit in the word")
        << u"3arabi"_s << u""_s << u"3ارابإ"_s << u"waiting 3ارابإ"_s << u""_s;
    QTest::newRow("digits are letters and never pick")
        << u"kitab<advice>1"_s << u""_s << u"كإتاب1"_s << u"hidden"_s << u""_s;
    QTest::newRow("Shift alone commits nothing")
        << u"kita<Shift>b"_s << u"[Shift]"_s << u"كإتاب"_s << u"waiting كإتاب"_s << u""_s;

    // Backspace: one code point of the preedit.
    QTest::newRow("kitab<BS>") << u"kitab<BS>"_s << u""_s << u"كإتا"_s << u"waiting كإتا"_s << u""_s;
    QTest::newRow("s'<BS> empties") << u"s'<BS>"_s << u""_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("h'<BS> keeps the keys of what stands")
        << u"h'<BS><Esc><Esc>"_s << u"h'"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("<BS> with no word goes on") << u"<BS>"_s << u"[BS]"_s << u""_s << u"hidden"_s << u""_s;

    // Space and Enter commit the highlighted row or the preedit.
    QTest::newRow("s<Space>") << u"s<Space>"_s << u"س "_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("s'<Enter>") << u"s'<Enter>"_s << u"ش"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("kitab rows, nothing highlighted")
        << u"kitab<advice>"_s << u""_s << u"كإتاب"_s << u"rows 3 at -1"_s << u""_s;
    QTest::newRow("kitab<Space> keeps the word")
        << u"kitab<advice><Space>"_s << u"كإتاب "_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("kitab<Down><Enter>")
        << u"kitab<advice><Down><Enter>"_s << u"كتاب"_s << u""_s << u"hidden"_s << u"كإتاب→كتاب"_s;
    QTest::newRow("kitab<Down><Space>")
        << u"kitab<advice><Down><Space>"_s << u"كتاب "_s << u""_s << u"hidden"_s << u"كإتاب→كتاب"_s;
    QTest::newRow("3arabi<Down><Enter>")
        << u"3arabi<advice><Down><Enter>"_s << u"عربي"_s << u""_s << u"hidden"_s << u"3ارابإ→عربي"_s;
    QTest::newRow("salam sure: first row highlighted")
        << u"salam<advice>"_s << u""_s << u"سالام"_s << u"rows 1 at 0"_s << u""_s;
    QTest::newRow("salam<Space> replaces")
        << u"salam<advice><Space>"_s << u"سلام "_s << u""_s << u"hidden"_s << u"سالام→سلام"_s;
    QTest::newRow("word with nothing to propose")
        << u"sa<advice>"_s << u""_s << u"سا"_s << u"no rows"_s << u""_s;
    QTest::newRow("<Space> with no word goes on")
        << u"<Space>"_s << u"[Space]"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("<Enter> with no word goes on")
        << u"<Enter>"_s << u"[Enter]"_s << u""_s << u"hidden"_s << u""_s;

    // Down and Up, as in the window's list: Up from the first row goes back to the word as typed.
    QTest::newRow("<Down><Down>") << u"kitab<advice><Down><Down>"_s << u""_s << u"كإتاب"_s << u"rows 3 at 1"_s
                                  << u""_s;
    QTest::newRow("<Up> from nothing stays in the word")
        << u"kitab<advice><Up>"_s << u""_s << u"كإتاب"_s << u"rows 3 at -1"_s << u""_s;
    QTest::newRow("<Down><Up> back to nothing")
        << u"kitab<advice><Down><Up>"_s << u""_s << u"كإتاب"_s << u"rows 3 at -1"_s << u""_s;
    QTest::newRow("<Down> stops at the last")
        << u"kitab<advice><Down><Down><Down><Down>"_s << u""_s << u"كإتاب"_s << u"rows 3 at 2"_s << u""_s;
    QTest::newRow("<Up> from the sure row")
        << u"salam<advice><Up><Space>"_s << u"سالام "_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("<Down> while waiting acts on the rows")
        << u"kitab<Down><advice>"_s << u""_s << u"كإتاب"_s << u"rows 3 at 0"_s << u""_s;
    QTest::newRow("<Down><Enter> before the rows takes the first")
        << u"kitab<Down><Enter><advice>"_s << u"كتاب"_s << u""_s << u"hidden"_s << u"كإتاب→كتاب"_s;
    QTest::newRow("held <Down><Enter> go at the deadline")
        << u"kitab<Down><Enter><deadline><advice>"_s << u""_s << u"كإتاب"_s << u"rows 3 at -1"_s << u""_s;
    QTest::newRow("<Enter> alone before the rows commits the word")
        << u"kitab<Enter><advice>"_s << u"كإتاب"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("a letter drops the held <Down>")
        << u"kita<Down>b<advice>"_s << u""_s << u"كإتاب"_s << u"rows 3 at -1"_s << u""_s;
    QTest::newRow("rows of an older word are dropped")
        << u"kitab<old>"_s << u""_s << u"كإتاب"_s << u"waiting كإتاب"_s << u""_s;

    // Typed on: the rows of the word before stay, inert, until the new ones come or the call
    // back asked for says they are late; the keys meant for them wait with them.
    QTest::newRow("typed on over inert rows")
        << u"kitab<advice>a"_s << u""_s << u"كإتابا"_s << u"waiting كإتابا over 3 inert"_s << u""_s;
    QTest::newRow("inert rows go at the deadline")
        << u"kitab<advice>a<deadline>"_s << u""_s << u"كإتابا"_s << u"waiting كإتابا"_s << u""_s;
    QTest::newRow("inert rows are not committed")
        << u"kitab<advice><Down>a<Enter>"_s << u"كإتابا"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("a key held over inert rows acts on the new ones")
        << u"kitab<advice><BS>b<Down><advice><Enter>"_s << u"كتاب"_s << u""_s << u"hidden"_s
        << u"كإتاب→كتاب"_s;
    QTest::newRow("<Down> with no word goes on")
        << u"<Down>"_s << u"[Down]"_s << u""_s << u"hidden"_s << u""_s;

    // Escape closes the list and keeps the preedit; a second one gives the Latin keys.
    QTest::newRow("kitab<Esc>") << u"kitab<advice><Esc>"_s << u""_s << u"كإتاب"_s << u"dismissed"_s << u""_s;
    QTest::newRow("kitab<Esc><Esc>") << u"kitab<advice><Esc><Esc>"_s << u"kitab"_s << u""_s << u"hidden"_s
                                     << u""_s;
    QTest::newRow("s'<Esc><Esc> as typed") << u"s'<Esc><Esc>"_s << u"s'"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("<Esc> before the rows")
        << u"kitab<Esc><advice>"_s << u""_s << u"كإتاب"_s << u"dismissed"_s << u""_s;
    QTest::newRow("<Esc><Down> stays closed")
        << u"kitab<advice><Esc><Down>"_s << u""_s << u"كإتاب"_s << u"dismissed"_s << u""_s;
    QTest::newRow("<Esc><Space> commits the preedit")
        << u"kitab<advice><Down><Esc><Space>"_s << u"كإتاب "_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("a letter after <Esc> asks again")
        << u"kita<Esc>b"_s << u""_s << u"كإتاب"_s << u"waiting كإتاب"_s << u""_s;
    QTest::newRow("<Esc> with no word goes on") << u"<Esc>"_s << u"[Esc]"_s << u""_s << u"hidden"_s << u""_s;

    // A click commits its row.
    QTest::newRow("<click1>") << u"kitab<advice><click1>"_s << u"كاتب"_s << u""_s << u"hidden"_s
                              << u"كإتاب→كاتب"_s;
    QTest::newRow("<click7> out of the list")
        << u"kitab<advice><click7>"_s << u""_s << u"كإتاب"_s << u"rows 3 at -1"_s << u""_s;

    // Everything else commits the preedit as it stands, then goes on.
    QTest::newRow("kitab.") << u"kitab."_s << u"كإتاب[.]"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("kitab,") << u"kitab,"_s << u"كإتاب[,]"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("kitab<Tab>") << u"kitab<Tab>"_s << u"كإتاب[Tab]"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("kitab<Left>") << u"kitab<Left>"_s << u"كإتاب[Left]"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("kita<C-c>") << u"kita<C-c>"_s << u"كإتا[C-c]"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("<C-v> with no word") << u"<C-v>"_s << u"[C-v]"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("highlighted row is not taken by a sign")
        << u"kitab<advice><Down>?"_s << u"كإتاب[?]"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("kitab<focusout>") << u"kitab<focusout>"_s << u"كإتاب"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("focus out leaves a highlighted row")
        << u"kitab<advice><Down><focusout>"_s << u"كإتاب"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("<focusout> with no word") << u"<focusout>"_s << u""_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("kita<A-x>") << u"kita<A-x>"_s << u"كإتا[A-x]"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("kita<M-x>") << u"kita<M-x>"_s << u"كإتا[M-x]"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("Arabic typed directly goes on")
        << u"s\u0628"_s << u"س[\u0628]"_s << u""_s << u"hidden"_s << u""_s;
    QTest::newRow("two words") << u"salam<advice><Space>kitab<advice><Down><Enter>"_s << u"سلام كتاب"_s
                               << u""_s << u"hidden"_s << u"سالام→سلام,كإتاب→كتاب"_s;
}

void TestPreedit::events()
{
    QFETCH(QString, script);
    Run run;
    run.script(script);
    QTEST(run.received, "received");
    QTEST(run.session.preedit(), "preedit");
    QTEST(describe(run.session), "list");
    QTEST(run.learned.join(u','), "learned");
}

QTEST_APPLESS_MAIN(TestPreedit)
#include "tst_preedit.moc"
