/*
 * Turns a look-up action and a text into a web address: scheme and host first, then the action's
 * tail, then the text. The text has to pass through percentEncodeText beforehand, because
 * buildAddress joins it as it stands. Actions are found by handler name, and a translation's
 * target language is read out of its tail. Compile-time checks hold the tables together, so a
 * button without a row or a translation without a language name stops the build.
 */
#include "lookup/actions.h"

#include "lookup/targets.h"
#include "settings.h"

#include <QCoreApplication>

#include <string_view>

namespace lookup {

namespace {

constexpr bool equal(const char16_t *a, const char16_t *b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    // True only if both strings ended together: "ab" against "abc" stops with the terminator
    // facing "c" and gives false.
    return *a == *b;
}

// findAction returns the first match, so a second row with the same handler could never be
// reached.
constexpr bool handlersUnique()
{
    for (std::size_t i = 0; i < std::size(Actions); ++i) {
        for (std::size_t j = i + 1; j < std::size(Actions); ++j) {
            if (equal(Actions[i].handler, Actions[j].handler))
                return false;
        }
    }
    return true;
}
static_assert(handlersUnique(), "two look-up rows share a handler name");

// For a handler without a row, findAction would return nullptr.
constexpr bool everyTargetHasAnAction()
{
    for (const Target &target : Targets) {
        bool found = false;
        for (const Action &action : Actions)
            found = found || equal(target.handler, action.handler);
        if (!found)
            return false;
    }
    return true;
}
static_assert(everyTargetHasAnAction(), "a look-up button names a handler that has no row");

// A translation tail ends in "/<source>/<target>/".
constexpr bool tailTranslatesInto(std::u16string_view tail, std::u16string_view code)
{
    if (!tail.ends_with(u'/'))
        return false;
    tail.remove_suffix(1);
    // The slash before the code makes it match a whole segment: "/fr/ar" matches "ar" but not "r".
    // The size test comes first because the unsigned index would otherwise wrap when the code
    // fills the whole tail.
    return tail.ends_with(code) && tail.size() > code.size() && tail[tail.size() - code.size() - 1] == u'/';
}

// A code missing from LanguageNames would make targetLanguageName return an empty string.
constexpr bool everyTranslationHasItsLanguageName()
{
    for (const Action &action : Actions) {
        if (action.service != Service::Translate)
            continue;
        bool found = false;
        for (const LanguageName &language : LanguageNames)
            found = found || tailTranslatesInto(action.tail, language.code);
        if (!found)
            return false;
    }
    return true;
}
static_assert(everyTranslationHasItsLanguageName(), "a translation row's language has no name");

// These characters stay raw in percentEncodeText; other ASCII, such as a space, "%", "&" or "/",
// is escaped.
bool isUnreservedAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
           || c == u'.' || c == u'_' || c == u'~';
}

// Characters that a browser trims from the end of a typed or handed-over address, or drops or
// shows as something else, when they stand raw in it: Unicode spaces (U+00A0, U+3000 ...), line
// and paragraph separators, controls (U+0085 among them) and invisible format characters.
bool browserRewrites(char32_t cp)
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

} // namespace

const Action *findAction(QStringView handler)
{
    for (const Action &action : Actions) {
        if (handler == QStringView(action.handler))
            return &action;
    }
    return nullptr;
}

QString targetLanguage(const Action &action)
{
    if (action.service != Service::Translate)
        return {};
    // The tail ends in "/<source>/<target>/".
    const QStringView tail(action.tail);
    // For a tail ending in "/fr/ar/", taken alone, end is 6, the closing slash. The search back
    // from 5 finds the slash at 3, so start is 4 and the two units "ar" are returned.
    const qsizetype end = tail.size() - 1;
    const qsizetype start = tail.lastIndexOf(u'/', end - 1) + 1;
    return tail.mid(start, end - start).toString();
}

// The name is translated on each call, so it follows the translator installed at that moment.
// Empty for actions that are not translations.
QString targetLanguageName(const Action &action)
{
    const QString code = targetLanguage(action);
    for (const LanguageName &language : LanguageNames) {
        if (code == QStringView(language.code))
            return QCoreApplication::translate("lookup", language.name);
    }
    return {};
}

QStringView serviceHost(Service service)
{
    // Without a default case the compiler can warn when a new Service has no host here.
    switch (service) {
    case Service::GoogleSearch:
        return settings::HostGoogleSearch;
    case Service::Bing:
        return settings::HostBing;
    case Service::YahooSearch:
        return settings::HostYahooSearch;
    case Service::YahooImages:
        return settings::HostYahooImages;
    case Service::Wikipedia:
        return settings::HostWikipedia;
    case Service::Dailymotion:
        return settings::HostDailymotion;
    case Service::Youtube:
        return settings::HostYoutube;
    case Service::Flickr:
        return settings::HostFlickr;
    case Service::Facebook:
        return settings::HostFacebook;
    case Service::Translate:
        return settings::HostTranslate;
    }
    Q_UNREACHABLE();
    return {};
}

QString serviceAddress(const Action &action)
{
    QString address = action.scheme == Scheme::Https ? QStringLiteral("https://") : QStringLiteral("http://");
    address += serviceHost(action.service);
    return address;
}

// Escapes only what an address cannot carry raw, so Arabic letters stay readable. Text that is
// already encoded must not come through again: "%0A" would become "%250A". Lines are therefore
// encoded one by one, before the separators are put between them.
QString percentEncodeText(QStringView text)
{
    static constexpr char16_t Hex[] = u"0123456789ABCDEF";
    // Writes the code point as UTF-8, one "%XX" per byte: U+00A0 gives the bytes C2 A0 and so
    // "%C2%A0", U+3000 gives "%E3%80%80".
    const auto escape = [](QString &out, char32_t cp) {
        char buffer[4];
        int length = 0;
        if (cp < 0x80) {
            buffer[length++] = char(cp);
        } else if (cp < 0x800) {
            buffer[length++] = char(0xC0 | (cp >> 6));
            buffer[length++] = char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            buffer[length++] = char(0xE0 | (cp >> 12));
            buffer[length++] = char(0x80 | ((cp >> 6) & 0x3F));
            buffer[length++] = char(0x80 | (cp & 0x3F));
        } else {
            buffer[length++] = char(0xF0 | (cp >> 18));
            buffer[length++] = char(0x80 | ((cp >> 12) & 0x3F));
            buffer[length++] = char(0x80 | ((cp >> 6) & 0x3F));
            buffer[length++] = char(0x80 | (cp & 0x3F));
        }
        for (int b = 0; b < length; ++b) {
            // Plain char may be signed; a byte from 0x80 up would then shift to a negative index
            // into Hex.
            const auto byte = static_cast<unsigned char>(buffer[b]);
            out += u'%';
            out += QChar(Hex[byte >> 4]);
            out += QChar(Hex[byte & 0xF]);
        }
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            if (isUnreservedAscii(c))
                out += QChar(c);
            else
                escape(out, c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // The two halves are judged and escaped as one code point, since UTF-8 has no valid
            // form for a single half.
            const char32_t cp = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            if (browserRewrites(cp)) {
                escape(out, cp);
            } else {
                out += QChar(c);
                out += text[i + 1];
            }
            // Steps over the low half, which would otherwise be met alone and turned into a
            // replacement character.
            ++i;
        } else if (QChar::isSurrogate(c)) {
            // Half a pair is no character: a browser would reject the address or drop it silently.
            out += QChar(QChar::ReplacementCharacter);
        } else if (browserRewrites(c)) {
            escape(out, c);
        } else {
            out += QChar(c);
        }
    }
    return out;
}

// Nothing is inserted between host, tail and text, so any separator has to be part of the tail. An
// empty text gives an address that ends with the tail.
QString buildAddress(const Action &action, QStringView encodedText)
{
    QString address = serviceAddress(action);
    address += QStringView(action.tail);
    address += encodedText;
    return address;
}

} // namespace lookup
