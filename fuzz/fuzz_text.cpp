// Feeds arbitrary UTF-16 text through the typing filter and the address encoding, and checks what
// must hold for every input: the filter's edits keep the text consistent with what was typed, and
// an encoded text can neither leave its query value nor carry a broken character.
//
// Build with clang: cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DKALIMORA_FUZZ=ON
//                   cmake --build build-fuzz --target fuzz_text && build-fuzz/fuzz/fuzz_text -max_total_time=60

#include "compose/transliteration.h"
#include "lookup/actions.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString typed(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(typed.data(), data, (size / 2) * 2);

    // Type the input as keys, the first unit deciding the mode.
    const bool modeOn = typed.isEmpty() || (typed.front().unicode() & 1);
    QString text;
    for (QChar key : typed) {
        const qsizetype before = text.size();
        const char16_t last = text.isEmpty() ? 0 : text.back().unicode();
        const compose::KeyDecision d = compose::filterKey(key.unicode(), modeOn, text.isEmpty(), last);
        switch (d.action) {
        case compose::KeyDecision::Insert:
            require(modeOn || d.key == key.unicode());
            require(d.key != u'\'' || !modeOn);
            text.append(QChar(d.key));
            break;
        case compose::KeyDecision::ReplaceLast:
            require(modeOn && key == u'\'' && !text.isEmpty());
            require(d.text.size() >= 1 && d.text.size() <= 4);
            text.chop(1);
            text.append(d.text);
            require(text.size() >= before);
            break;
        case compose::KeyDecision::Discard:
            require(modeOn && key == u'\'' && text.isEmpty());
            break;
        }
    }

    const QString encoded = lookup::percentEncodeText(typed);
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const QChar c = encoded.at(i);
        if (c.unicode() < 0x80)
            require(c.isLetterOrNumber() || QStringView(u"-._~%").contains(c));
        if (c.isHighSurrogate())
            require(i + 1 < encoded.size() && encoded.at(i + 1).isLowSurrogate());
        if (c.isLowSurrogate())
            require(i > 0 && encoded.at(i - 1).isHighSurrogate());
    }
    return 0;
}
