// The typing session with a preedit under any run of keys, answers of the advice, call backs,
// clicks and commits: the preedit holds only what the filter makes (never a Latin letter or an
// apostrophe), the keys typed stand exactly while a preedit does, the list never shows more rows
// than it may nor highlights outside them, and whatever leaves the preedit is committed, never
// dropped.
#include "fuzz_support.h"

#include "typing/session.h"

using typing::Key;

namespace {

bool latinOrApostrophe(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'\'';
}

QString committed(const typing::Actions &actions)
{
    if (!actions.edit)
        return {};
    fuzz::require(actions.edit->deletePoints == 0 && actions.edit->deleteUnits == 0 && !actions.edit->atEnd,
                  "a preedit's commit that edits the text around it");
    return actions.edit->insert;
}

void check(const typing::Session &session)
{
    for (QChar c : session.preedit())
        fuzz::require(!latinOrApostrophe(c), "a Latin letter or an apostrophe in the preedit");
    fuzz::require(session.preedit().isEmpty() == session.typedKeys().isEmpty(),
                  "keys typed without a preedit, or a preedit without its keys");
    const typing::View view = session.view();
    fuzz::require(view.preedit == session.preedit(), "the view shows another preedit");
    fuzz::require(view.rows.size() <= typing::ListRows, "more rows than the list shows");
    fuzz::require(view.highlighted >= -1 && view.highlighted < view.rows.size(),
                  "a highlight outside the rows");
    if (!std::holds_alternative<typing::Hidden>(session.state()) && !view.word.text.isEmpty())
        fuzz::require(view.word.text == session.preedit(), "the list is about another word");
    if (session.preedit().isEmpty())
        fuzz::require(std::holds_alternative<typing::Hidden>(session.state()), "a list with no word");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Bytes bytes(data, size);
    typing::Options options;
    options.composing = typing::Options::Composing::Preedit;
    options.replaceOnSpace = true;
    typing::Session session(options);
    QString asked;
    while (bytes.left() > 0) {
        const QString before = session.preedit();
        typing::Actions actions;
        const uint8_t what = bytes.byte();
        switch (what % 9) {
        case 0:
        case 1:
        case 2: {
            // A typed character: mostly printable ASCII, where the filter and the word keys lie.
            const uint8_t c = bytes.byte();
            const QChar unit = c < 0xE0 ? QChar(0x20 + c % 0x5F) : QChar(0x600 + c);
            const Qt::KeyboardModifiers modifiers =
                what == 2 && (c & 1) ? Qt::ControlModifier : Qt::KeyboardModifiers();
            const Key key{Key::Character, QString(unit), modifiers};
            actions = session.key(key);
            if (key.isCommand())
                fuzz::require(actions.passOn && committed(actions) == before,
                              "a command key lost the preedit");
            break;
        }
        case 3:
            actions = session.key(Key{Key::Name(bytes.byte() % (Key::Other + 1)), {}, {}});
            break;
        case 4: {
            // An answer, for the word asked last or for another one.
            words::Advice advice;
            advice.word = bytes.byte() & 1 ? asked : before;
            for (int n = bytes.byte() % 9; n > 0; --n)
                advice.proposals.append(QString(QChar(0x628 + bytes.byte() % 20)));
            advice.replaceOnSpace = bytes.byte() & 1;
            const bool enterHeld = [&session] {
                const auto *waiting = std::get_if<typing::Waiting>(&session.state());
                return waiting && waiting->held.keys().contains(Key::Enter);
            }();
            actions = session.adviceArrived(advice);
            fuzz::require(!actions.passOn, "an answer handed a key on");
            // Only an Enter that waited for these rows commits, and then one of them.
            if (actions.edit)
                fuzz::require(enterHeld && advice.proposals.contains(committed(actions)),
                              "an answer changed the text without a held Enter");
            break;
        }
        case 5:
            actions = session.clicked(int(bytes.byte() % 8) - 1);
            break;
        case 6:
            actions = session.leave();
            fuzz::require(committed(actions) == before, "leaving the field lost the preedit");
            break;
        case 7:
            actions = session.deadlinePassed();
            fuzz::require(!actions.edit && !actions.passOn, "a call back changed the text");
            break;
        default:
            actions = session.key(Key{Key::Escape, {}, {}});
            break;
        }
        fuzz::require(!(actions.passOn && actions.taken), "a key both taken and handed on");
        if (!actions.ask.isEmpty())
            asked = actions.ask;
        // A preedit leaves only in a commit (as it stands, as a row, or as the keys typed), or
        // letter by letter through Backspace, a named key.
        if (session.preedit().isEmpty() && !before.isEmpty())
            fuzz::require(!committed(actions).isEmpty() || what % 9 == 3,
                          "the preedit vanished without a commit");
        check(session);
    }
    return 0;
}
