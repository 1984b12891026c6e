// Drives one typing session with a fuzzer-chosen run of events (keys, input-method units,
// answers for the word awaited or for others, deadlines, changes from outside, clicks, switches)
// over a text kept here as a front end would keep it, and checks after every event what the
// session must never do:
// - a key the list took leaves the text as it was, unless it took a row, and then the word
//   before the caret becomes that row;
// - an answer changes the text only by taking a row, and only for keys held for it; a deadline,
//   a change from outside or a switch never changes it;
// - what it deletes lies before the caret, counted alike in code points and in code units;
// - the list shows at most ListRows rows, and the highlight is one of them or none;
// - it asks advice only for the word that ends at the caret.
//
// Input: a run of events, each one byte of kind followed by what it needs.

#include "fuzz_support.h"
#include "typing/session.h"

#include <QString>

namespace {

using fuzz::require;

struct Field
{
    QString text;
    int caret = 0;

    typing::TextEnd end() const
    {
        return text.isEmpty() ? typing::TextEnd{} : typing::TextEnd{false, text.back().unicode()};
    }

    typing::Around around(bool selection) const
    {
        typing::Around around;
        const qsizetype paragraph = caret == 0 ? 0 : text.lastIndexOf(u'\n', caret - 1) + 1;
        const qsizetype from = std::max<qsizetype>(paragraph, caret - typing::NeighbourUnits);
        around.before = text.mid(from, caret - from);
        around.cut = from > paragraph;
        if (caret < text.size() && text.at(caret) != u'\n')
            around.next = text.at(caret);
        around.caret = caret;
        around.selection = selection;
        around.canAdvise = true;
        return around;
    }

    void apply(const typing::Edit &edit)
    {
        if (edit.atEnd)
            caret = int(text.size());
        require(edit.deleteUnits >= 0 && edit.deleteUnits <= caret, "an edit deletes beyond the text");
        require(edit.deleteUnits == typing::unitsOfLast(QStringView(text).first(caret), edit.deletePoints),
                "code points and code units of an edit disagree");
        text.remove(caret - edit.deleteUnits, edit.deleteUnits);
        caret -= edit.deleteUnits;
        text.insert(caret, edit.insert);
        caret += int(edit.insert.size());
    }

    // What the text area's own handling does with a key the session let go on.
    void ownHandling(typing::Key::Name key)
    {
        switch (key) {
        case typing::Key::Backspace:
            if (caret > 0) {
                text.remove(caret - 1, 1);
                --caret;
            }
            break;
        case typing::Key::Left:
            caret = std::min(int(text.size()), caret + 1); // right to left: Left goes on
            break;
        case typing::Key::Right:
            caret = std::max(0, caret - 1);
            break;
        case typing::Key::Enter:
            text.insert(caret, u'\n');
            ++caret;
            break;
        default:
            break;
        }
    }
};

constexpr typing::Key::Name Names[] = {
    typing::Key::Down,      typing::Key::Up,   typing::Key::Enter, typing::Key::Escape, typing::Key::Tab,
    typing::Key::Backspace, typing::Key::Left, typing::Key::Right, typing::Key::Space,  typing::Key::Other,
};

// Letters the filter makes words of, so that the list has words to be about; now and then
// anything at all.
QString someText(fuzz::Bytes &in, size_t most)
{
    static const char16_t Letters[] = u"\u0643\u0625\u062A\u0627\u0628\u0633\u0644\u0645\u0020\u0031";
    QString text;
    const size_t length = in.byte() % (most + 1);
    for (size_t i = 0; i < length; ++i) {
        const uint8_t pick = in.byte();
        if (pick < 240) {
            text.append(QChar(Letters[pick % (std::size(Letters) - 1)]));
        } else {
            const std::u16string unit = in.units(1);
            text.append(QChar(unit.empty() ? u'?' : unit.front()));
        }
    }
    return text;
}

bool isPick(const typing::Actions &actions, const typing::View &before, const Field &field)
{
    if (!actions.edit || !actions.edit->ownStep || actions.edit->atEnd)
        return false;
    const QString word = before.word.text;
    return before.rows.contains(actions.edit->insert) && !word.isEmpty()
           && QStringView(field.text).first(field.caret).endsWith(word)
           && actions.edit->deleteUnits == int(word.size()) && actions.learned
           && actions.learned->second == actions.edit->insert;
}

void checkView(const typing::Session &session)
{
    const typing::View view = session.view();
    require(view.rows.size() <= typing::ListRows, "more rows than the list has");
    require(view.highlighted >= -1 && view.highlighted < view.rows.size(), "the highlight is not a row");
    require(view.waiting == session.isWaiting(), "the view and the state disagree on waiting");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Bytes in(data, size);
    typing::Session session;
    Field field;
    field.text = fuzz::toQString(in.units(in.byte() % 64));
    field.caret = int(field.text.size());
    // The word the session may ask for: the one ending at the caret after the last key.
    std::optional<typing::Word> askable;

    while (in.left() > 0) {
        const typing::View before = session.view();
        const bool heldSomething = [&] {
            const auto *waiting = std::get_if<typing::Waiting>(&session.state());
            return waiting && !waiting->held.isEmpty();
        }();
        const uint8_t kind = in.byte();
        typing::Actions actions;
        switch (kind % 9) {
        case 0:
        case 1: {
            // A key: typed or named, with or without a modifier.
            const uint8_t which = in.byte();
            typing::Key key;
            key.modifiers = (which & 0x80)   ? Qt::ShiftModifier
                            : (which & 0x40) ? Qt::ControlModifier
                                             : Qt::NoModifier;
            if (kind % 9 == 0) {
                key.name = typing::Key::Character;
                key.text = fuzz::toQString(in.units(1));
            } else {
                key.name = Names[which % std::size(Names)];
                if (key.name == typing::Key::Space)
                    key.text = QStringLiteral(" ");
                else if (key.name == typing::Key::Enter)
                    key.text = QStringLiteral("\r");
            }
            actions = session.key(key, field.end());
            require(!(actions.taken && actions.passOn), "a key both taken and passed on");
            require(!(actions.edit && actions.passOn), "a key both edited and passed on");
            if (actions.taken) {
                require(!actions.edit || isPick(actions, before, field),
                        "a key the list took changed the text");
            }
            if (actions.edit)
                field.apply(*actions.edit);
            if (actions.passOn)
                field.ownHandling(key.name);
            if (!actions.taken) {
                const typing::Around now = field.around(in.byte() == 0xFF);
                askable = typing::Session::wordBefore(now);
                const typing::Actions after = session.afterKey(now, key.text);
                if (!after.ask.isEmpty())
                    require(askable && !now.selection && after.ask == askable->text,
                            "advice asked for another word than the caret's");
                if (after.edit) {
                    require(key.text == u" " && after.edit->ownStep, "an edit after a key other than Space");
                    field.apply(*after.edit);
                }
            }
            break;
        }
        case 2: {
            // The answer for the word awaited, or for the word shown.
            const QString word = session.view().word.text;
            QStringList proposals;
            for (int i = in.byte() % 9; i > 0; --i)
                proposals.append(someText(in, 6));
            actions = session.adviceArrived(
                words::Advice{word, bool(in.byte() & 1), proposals, bool(in.byte() & 1)});
            if (actions.edit) {
                require(heldSomething, "an answer changed the text with no key held for it");
                const typing::View rows{proposals.mid(0, typing::ListRows), -1, before.word, false};
                require(isPick(actions, rows, field), "an answer's edit is not the pick of one of its rows");
                field.apply(*actions.edit);
            }
            break;
        }
        case 3:
            actions = session.adviceArrived(words::Advice{someText(in, 8), false, {someText(in, 6)}, false});
            require(!actions.edit || heldSomething, "an answer for any word changed the text");
            if (actions.edit)
                field.apply(*actions.edit);
            break;
        case 4:
            actions = session.deadlinePassed();
            require(!actions.edit, "a deadline changed the text");
            break;
        case 5:
            actions = session.outsideChange();
            require(!actions.edit, "a change from outside changed the text");
            field.caret = field.text.isEmpty() ? 0 : int(in.byte() % (field.text.size() + 1));
            break;
        case 6: {
            actions = session.clicked(int(in.byte() % 8) - 1);
            require(!actions.edit || isPick(actions, before, field), "a click changed more than its row");
            if (actions.edit)
                field.apply(*actions.edit);
            break;
        }
        case 7: {
            const uint8_t which = in.byte();
            const bool on = which & 1;
            actions = (which >> 1) % 3 == 0   ? session.setMode(on)
                      : (which >> 1) % 3 == 1 ? session.setList(on)
                                              : session.setReplaceOnSpace(on);
            require(!actions.edit, "a switch changed the text");
            break;
        }
        case 8: {
            // An input method's commit, unit by unit.
            const QString commit = fuzz::toQString(in.units(in.byte() % 4));
            for (const QChar unit : commit) {
                const typing::Actions typed = session.typed(unit.unicode(), field.end());
                require(!typed.taken && !typed.passOn, "a committed unit taken or passed on");
                if (typed.edit)
                    field.apply(*typed.edit);
            }
            const typing::Around now = field.around(false);
            const typing::Actions after = session.afterKey(now, commit);
            require(after.ask.isEmpty() || after.ask == typing::Session::wordBefore(now)->text,
                    "advice asked for another word than the caret's");
            if (after.edit)
                field.apply(*after.edit);
            break;
        }
        }
        checkView(session);
    }
    return 0;
}
