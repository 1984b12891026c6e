#pragma once

// The look-up actions: what each click handler of the translation strip, the search column and
// the bottom strip sends to which service. The controls find their action by handler name
// (see targets.h), so several controls can share one row.

#include "compose/lines.h"

#include <QString>
#include <QStringView>

#include <iterator>

namespace lookup {

enum class Service {
    GoogleSearch, // the country site for Morocco
    Bing,         // web and image search share the host
    YahooSearch,
    YahooImages,
    Wikipedia, // the Arabic wiki
    Dailymotion,
    Youtube,
    Flickr,
    Facebook,
    Translate, // the country site for Vietnam
};

enum class Scheme { Https, Http };

enum class TextSource {
    WholeText,   // the text as stored, line breaks and all
    JoinedLines, // the display lines joined by "%0A"; nothing for a blank text
};

struct Action
{
    const char16_t *handler;
    Service service;
    Scheme scheme;
    const char16_t *tail; // follows the host; the text is appended right after it
    TextSource source;
};

// The Wikipedia tail names the wiki's search page in Arabic ("خاص:بحث"), its colon already
// escaped. The fragment tails ("#hl=", "#auto/xx/") carry the text after "#", which the browser
// keeps to itself; the service page reads it from there.
// clang-format off
inline constexpr Action Actions[] = {
    // handler                   service               scheme          tail                                                             source
    {u"Image5Click",          Service::GoogleSearch, Scheme::Https, u"/search?hl=ar&q=",                                               TextSource::WholeText},
    {u"SpeedButton46Click",   Service::Bing,         Scheme::Http,  u"/search?q=",                                                     TextSource::WholeText},
    {u"SpeedButton28Click",   Service::YahooSearch,  Scheme::Http,  u"/search?p=",                                                     TextSource::WholeText},
    {u"SpeedButton47Click",   Service::Wikipedia,    Scheme::Http,  u"/w/index.php?title=\u062E\u0627\u0635%3A\u0628\u062D\u062B&search=", TextSource::WholeText},
    {u"SpeedButton93Click",   Service::GoogleSearch, Scheme::Http,  u"/#hl=fr&q=",                                                     TextSource::WholeText},
    {u"SpeedButton45Click",   Service::Dailymotion,  Scheme::Http,  u"/fr/relevance/search/",                                          TextSource::WholeText},
    {u"SpeedButton94Click",   Service::Youtube,      Scheme::Http,  u"/results?search_type=&search_query=",                            TextSource::WholeText},
    {u"SpeedButton29Click",   Service::Bing,         Scheme::Http,  u"/images/search?q=",                                              TextSource::WholeText},
    {u"SpeedButton44Click",   Service::YahooImages,  Scheme::Http,  u"/search/images?p=",                                              TextSource::WholeText},
    {u"SpeedButton59Click",   Service::Flickr,       Scheme::Https, u"/search/?q=",                                                    TextSource::WholeText},
    {u"SpeedButton92Click",   Service::Facebook,     Scheme::Https, u"/search.php?q=",                                                 TextSource::WholeText},

    {u"SpeedButton11Click",   Service::Translate,    Scheme::Https, u"/#auto/hi/",                                                     TextSource::JoinedLines},
    {u"SpeedButton12Click",   Service::Translate,    Scheme::Https, u"/#auto/fa/",                                                     TextSource::JoinedLines},
    {u"SpeedButton101Click",  Service::Translate,    Scheme::Https, u"/#auto/tr/",                                                     TextSource::JoinedLines},
    {u"SpeedButton10Click",   Service::Translate,    Scheme::Https, u"/#auto/ru/",                                                     TextSource::JoinedLines},
    {u"SpeedButton14Click",   Service::Translate,    Scheme::Https, u"/#auto/pt/",                                                     TextSource::JoinedLines},
    {u"SpeedButton100Click",  Service::Translate,    Scheme::Https, u"/#auto/de/",                                                     TextSource::JoinedLines},
    {u"Panel5Click",          Service::Translate,    Scheme::Https, u"/#auto/de/",                                                     TextSource::JoinedLines},
    {u"SpeedButton99Click",   Service::Translate,    Scheme::Https, u"/#auto/it/",                                                     TextSource::JoinedLines},
    {u"SpeedButton98Click",   Service::Translate,    Scheme::Https, u"/#auto/es/",                                                     TextSource::JoinedLines},
    {u"SpeedButton97Click",   Service::Translate,    Scheme::Https, u"/#auto/en/",                                                     TextSource::JoinedLines},
    {u"SpeedButton96Click",   Service::Translate,    Scheme::Https, u"/#auto/fr/",                                                     TextSource::JoinedLines},
};
// clang-format on
static_assert(std::size(Actions) == 22);

// The row of a handler, or nullptr.
const Action *findAction(QStringView handler);

// The language code a translation row translates into ("hi" for "/#auto/hi/"); empty for the
// other rows.
QString targetLanguage(const Action &action);

// The names of the languages the translation rows translate into, in English and marked for the
// catalogs: QLocale names a language only in English or in that language itself, and a flag
// must be spoken in the desktop's language.
struct LanguageName
{
    const char16_t *code;
    const char *name;
};

// clang-format off
inline constexpr LanguageName LanguageNames[] = {
    {u"hi", QT_TRANSLATE_NOOP("lookup", "Hindi")},
    {u"fa", QT_TRANSLATE_NOOP("lookup", "Persian")},
    {u"tr", QT_TRANSLATE_NOOP("lookup", "Turkish")},
    {u"ru", QT_TRANSLATE_NOOP("lookup", "Russian")},
    {u"pt", QT_TRANSLATE_NOOP("lookup", "Portuguese")},
    {u"de", QT_TRANSLATE_NOOP("lookup", "German")},
    {u"it", QT_TRANSLATE_NOOP("lookup", "Italian")},
    {u"es", QT_TRANSLATE_NOOP("lookup", "Spanish")},
    {u"en", QT_TRANSLATE_NOOP("lookup", "English")},
    {u"fr", QT_TRANSLATE_NOOP("lookup", "French")},
};
// clang-format on
static_assert(std::size(LanguageNames) == 10);

// The name of the language a translation row translates into, in the desktop's language (the
// catalog installed in the application); empty for the other rows.
QString targetLanguageName(const Action &action);

// The host a service is reached at (a configure-time setting).
QStringView serviceHost(Service service);

// Scheme and host of the action's service, e.g. "https://www.google.co.ma".
QString serviceAddress(const Action &action);

// Makes the user's text safe inside an address: every ASCII character other than letters,
// digits and "-._~" becomes %XX (upper-case hex of its one UTF-8 byte), so "&", "#", "%", "+",
// spaces and line breaks reach the service as text; so does, as the %XX of its UTF-8 bytes,
// every other space, separator, control or format character (U+00A0, U+3000, U+200D ...), which
// a browser would trim or rewrite. Other characters, the Arabic ones among them, stay as they
// are; a lone surrogate becomes U+FFFD.
QString percentEncodeText(QStringView text);

// The text an action sends, made safe for its address: for a search the whole text encoded, for
// a translation each display line encoded and then joined by a bare "%0A" (encoding after the
// join cannot work: a text may itself hold "%0A"). `wholeText()` gives the area's whole text and
// `docline(each)` its display lines joined in one walk, each passed through `each`; only the one
// the action needs is called, so a search never lays the text out.
template <typename WholeText, typename Docline>
QString textToSend(const Action &action, WholeText &&wholeText, Docline &&docline)
{
    if (action.source == TextSource::WholeText)
        return percentEncodeText(wholeText());
    return docline(compose::LineAction(&percentEncodeText));
}

// The address an action opens: its service, its tail and `encodedText` (see textToSend).
QString buildAddress(const Action &action, QStringView encodedText);

} // namespace lookup
