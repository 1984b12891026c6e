// Every look-up row's address for a fuzzer-chosen text: it starts with the service's scheme,
// host and tail; what follows can neither end the query value nor start a fragment, parameter
// or broken escape; no space, separator, control or format character beyond ASCII stands raw in
// it for a browser to trim or rewrite, while every other character does (nothing visible is
// escaped); percent-decoding it gives back exactly the text (or the display lines joined by line
// feeds, nothing for a blank text), with only lone surrogates turned into U+FFFD; and no lone
// surrogate is left anywhere in the address for a browser to choke on.
//
// Input: byte 0 = number k of wrap bytes that follow; each wrap byte moves the next wrap point
// that many units on, a wrap point inside a line splitting it as a narrow text area would. Then
// the text, UTF-16LE code units to the end; line feeds split it into lines as well.

#include "fuzz_support.h"
#include "lookup/actions.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringList>

#include <set>
#include <string>
#include <vector>

namespace {

using fuzz::require;

bool isHigh(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLow(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

std::u16string replaceLoneSurrogates(const std::u16string &s)
{
    std::u16string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (isHigh(s[i]) && i + 1 < s.size() && isLow(s[i + 1])) {
            out += s[i];
            out += s[++i];
        } else if (isHigh(s[i]) || isLow(s[i])) {
            out += char16_t(0xFFFD);
        } else {
            out += s[i];
        }
    }
    return out;
}

bool hasLoneSurrogate(const QString &s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (isHigh(c) && i + 1 < s.size() && isLow(s[i + 1].unicode()))
            ++i;
        else if (isHigh(c) || isLow(c))
            return true;
    }
    return false;
}

// A line separator counts as a line break: the whole text the area gives holds one there.
bool modelBlank(const std::u16string &text)
{
    for (char16_t c : text) {
        if (c > 0x20 && c != 0x2028)
            return false;
    }
    return true;
}

// Lines as the text area lays them out: a line feed ends a line and belongs to none; a wrap
// point splits the line it falls in, unless it falls at the line's start.
std::vector<std::u16string> displayLines(const std::u16string &text, const std::set<size_t> &wraps)
{
    std::vector<std::u16string> lines;
    std::u16string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            lines.push_back(line);
            line.clear();
            continue;
        }
        if (wraps.count(i) && !line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        line += text[i];
    }
    lines.push_back(line);
    return lines;
}

bool isUnreserved(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
           || c == u'.' || c == u'_' || c == u'~';
}

// What a browser trims or rewrites when it stands raw in an address. Written from the Unicode
// categories directly, not through QChar's grouping helpers, to check the library's choice.
bool invisible(char32_t cp)
{
    switch (QChar::category(cp)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

int upperHexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

void appendUtf8(QByteArray &bytes, char32_t cp)
{
    if (cp < 0x80) {
        bytes += char(cp);
    } else if (cp < 0x800) {
        bytes += char(0xC0 | (cp >> 6));
        bytes += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        bytes += char(0xE0 | (cp >> 12));
        bytes += char(0x80 | ((cp >> 6) & 0x3F));
        bytes += char(0x80 | (cp & 0x3F));
    } else {
        bytes += char(0xF0 | (cp >> 18));
        bytes += char(0x80 | ((cp >> 12) & 0x3F));
        bytes += char(0x80 | ((cp >> 6) & 0x3F));
        bytes += char(0x80 | (cp & 0x3F));
    }
}

// What a server reads out of the query value: escapes become their bytes, every other character
// its UTF-8, and the bytes are read as UTF-8. Checks on the way that the value carries no ASCII
// character a server or browser would take for syntax, and that every "%" starts an escape.
std::u16string percentDecode(const QString &value)
{
    QByteArray bytes;
    bytes.reserve(value.size() * 3);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c == u'%') {
            require(i + 2 < value.size(), "a \"%\" too close to the end for an escape");
            const int high = upperHexValue(value[i + 1].unicode());
            const int low = upperHexValue(value[i + 2].unicode());
            require(high >= 0 && low >= 0, "a \"%\" not followed by two upper-case hex digits");
            bytes += char(high * 16 + low);
            i += 2;
        } else if (c < 0x80) {
            require(isUnreserved(c),
                    "a raw reserved ASCII character (space, CR, LF, #, & ...) in the encoded text");
            bytes += char(c);
        } else if (isHigh(c) && i + 1 < value.size() && isLow(value[i + 1].unicode())) {
            const char32_t cp = QChar::surrogateToUcs4(c, value[i + 1].unicode());
            require(!invisible(cp), "a raw space, control or format character beyond the first plane");
            appendUtf8(bytes, cp);
            ++i;
        } else {
            require(!invisible(c),
                    "a raw space, separator, control or format character (U+00A0, U+3000 ...)");
            appendUtf8(bytes, c);
        }
    }
    // What was escaped beyond ASCII must be invisible: a visible character, an Arabic letter
    // above all, stays readable in the address.
    for (qsizetype i = 0; i < value.size();) {
        if (value[i] != u'%') {
            ++i;
            continue;
        }
        const auto byteAt = [&](qsizetype at) {
            return at + 2 < value.size() && value[at] == u'%'
                       ? upperHexValue(value[at + 1].unicode()) * 16 + upperHexValue(value[at + 2].unicode())
                       : -1;
        };
        const int lead = byteAt(i);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The code point of the escaped sequence, read by hand: a decoder would drop a
        // leading U+FEFF as a byte-order mark.
        char32_t cp = length == 1 ? char32_t(lead) : char32_t(lead & (0x7F >> length));
        bool whole = lead >= 0;
        for (int k = 1; k < length; ++k) {
            const int next = byteAt(i + 3 * k);
            whole = whole && next >= 0x80 && next < 0xC0;
            cp = (cp << 6) | char32_t(next & 0x3F);
        }
        if (lead >= 0x80)
            require(whole && invisible(cp), "a visible character beyond ASCII was escaped");
        i += 3 * length;
    }
    // A U+FEFF that starts the text is text like any other, not a byte-order mark to drop.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded = decoder.decode(bytes);
    require(!decoder.hasError(), "escapes that are no valid UTF-8");
    return fuzz::fromQString(decoded);
}

std::u16string joinByLineFeeds(const std::vector<std::u16string> &lines)
{
    std::u16string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += u'\n';
        out += replaceLoneSurrogates(lines[i]);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Bytes in(data, size);
    std::set<size_t> wraps;
    size_t at = 0;
    for (int k = in.byte(); k > 0; --k) {
        at += in.byte();
        wraps.insert(at);
    }
    const std::u16string text = in.rest();
    const std::vector<std::u16string> lines = displayLines(text, wraps);

    const QString qtext = fuzz::toQString(text);
    QStringList qlines;
    for (const std::u16string &line : lines)
        qlines.append(fuzz::toQString(line));

    const std::u16string wholeExpected = replaceLoneSurrogates(text);
    const std::u16string joinedExpected = modelBlank(text) ? std::u16string() : joinByLineFeeds(lines);

    // Rows that take the text from the same source mostly give the same encoded text; each
    // distinct one is decoded once, which keeps the fuzzer's pace up.
    QString lastChecked[2];
    bool checkedAny[2] = {false, false};

    for (const lookup::Action &action : lookup::Actions) {
        const QString service = lookup::serviceAddress(action);
        const QLatin1String scheme(action.scheme == lookup::Scheme::Https ? "https://" : "http://");
        require(service.startsWith(scheme) && service.size() > scheme.size(),
                "service address without its scheme or host");

        const QString prefix = service + QString::fromUtf16(action.tail);
        const QString address = lookup::buildAddress(action, lookup::textToSend(
                                                                 action, [&qtext] { return qtext; },
                                                                 [&qlines](compose::LineAction each) {
                                                                     compose::LineJoiner joiner(each);
                                                                     for (const QString &line : qlines)
                                                                         joiner.add(line);
                                                                     return joiner.take();
                                                                 }));
        require(address.startsWith(prefix), "address does not start with the service and its tail");
        require(!hasLoneSurrogate(address), "lone surrogate in the address");

        const QString encoded = address.mid(prefix.size());
        const int source = action.source == lookup::TextSource::WholeText ? 0 : 1;
        if (checkedAny[source] && encoded == lastChecked[source])
            continue;
        checkedAny[source] = true;
        lastChecked[source] = encoded;

        const std::u16string decoded = percentDecode(encoded);
        if (action.source == lookup::TextSource::WholeText)
            require(decoded == wholeExpected, "the encoded text does not decode to the whole text");
        else
            require(decoded == joinedExpected, "the encoded text does not decode to the display lines");
    }
    return 0;
}
