// The input methods' session under any run of keys, answers of the advice, clicks and commits:
// the preedit holds only what the filter makes (never a Latin letter or an apostrophe), the
// Latin keys stand exactly while a preedit does, the list never shows more rows than it may nor
// highlights outside them, and whatever leaves the preedit is committed, never dropped.
#include "fuzz_support.h"

#include "imcore/session.h"
#include "words/candidates.h"

using imcore::Key;
using imcore::List;

namespace {

bool latinOrApostrophe(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'\'';
}

void check(const imcore::Session &session)
{
    for (QChar c : session.preedit())
        fuzz::require(!latinOrApostrophe(c), "a Latin letter or an apostrophe in the preedit");
    fuzz::require(session.preedit().isEmpty() == session.latin().isEmpty(),
                  "Latin keys without a preedit, or a preedit without its keys");
    const List &list = session.list();
    fuzz::require(list.rows.size() <= imcore::ListRows, "more rows than the list shows");
    fuzz::require(list.highlighted >= -1 && list.highlighted < list.rows.size(),
                  "a highlight outside the rows");
    if (list.shape == List::Showing)
        fuzz::require(!list.rows.isEmpty(), "a list shown without rows");
    if (list.shape == List::Waiting || list.shape == List::Showing)
        fuzz::require(list.word == words::withoutMarks(session.preedit()), "the list is about another word");
    if (session.preedit().isEmpty())
        fuzz::require(list.shape == List::Hidden, "a list with no word");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Bytes bytes(data, size);
    imcore::Session session;
    QString asked;
    while (bytes.left() > 0) {
        const QString before = session.preedit();
        imcore::Actions actions;
        const uint8_t what = bytes.byte();
        switch (what % 8) {
        case 0:
        case 1:
        case 2: {
            // A typed character: mostly printable ASCII, where the filter and the word keys lie.
            const uint8_t c = bytes.byte();
            Key key = Key::typed(c < 0xE0 ? char32_t(0x20 + c % 0x5F) : char32_t(0x600 + c));
            key.command = what == 2 && (c & 1);
            actions = session.key(key);
            if (key.command)
                fuzz::require(actions.passOn && actions.commit == before, "a command key lost the preedit");
            break;
        }
        case 3:
            actions = session.key(Key::named(Key::Name(bytes.byte() % (Key::Other + 1))));
            break;
        case 4: {
            // An answer, for the word asked last or for another one.
            words::Advice advice;
            advice.word = bytes.byte() & 1 ? asked : before;
            for (int n = bytes.byte() % 9; n > 0; --n)
                advice.proposals.append(QString(QChar(0x628 + bytes.byte() % 20)));
            advice.replaceOnSpace = bytes.byte() & 1;
            actions = session.adviceArrived(advice);
            fuzz::require(actions.commit.isEmpty() && !actions.passOn, "an answer changed the text");
            break;
        }
        case 5:
            actions = session.click(int(bytes.byte() % 8) - 1);
            break;
        case 6:
            actions = session.commitAll();
            fuzz::require(actions.commit == before, "a commit of everything lost the preedit");
            break;
        default:
            actions = session.key(Key::named(Key::Escape));
            break;
        }
        if (!actions.askAdvice.isEmpty())
            asked = actions.askAdvice;
        // A preedit leaves only in a commit (as it stands, as a row, or as the Latin keys), or
        // letter by letter through Backspace, a named key.
        if (session.preedit().isEmpty() && !before.isEmpty())
            fuzz::require(!actions.commit.isEmpty() || what % 8 == 3,
                          "the preedit vanished without a commit");
        check(session);
    }
    return 0;
}
