#include "lookup/actions.h"

#include "lookup/targets.h"
#include "settings.h"

namespace lookup {

namespace {

constexpr bool equal(const char16_t *a, const char16_t *b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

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

bool isUnreservedAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
           || c == u'.' || c == u'_' || c == u'~';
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

QStringView serviceHost(Service service)
{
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

QString percentEncodeText(QStringView text)
{
    static constexpr char16_t Hex[] = u"0123456789ABCDEF";
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            if (isUnreservedAscii(c)) {
                out += QChar(c);
            } else {
                out += u'%';
                out += QChar(Hex[c >> 4]);
                out += QChar(Hex[c & 0xF]);
            }
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += QChar(c);
            out += text[++i];
        } else if (QChar::isSurrogate(c)) {
            // Half a pair is no character: a browser would reject the address or drop it silently.
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += QChar(c);
        }
    }
    return out;
}

QString buildAddress(const Action &action, QStringView encodedText)
{
    QString address = serviceAddress(action);
    address += QStringView(action.tail);
    address += encodedText;
    return address;
}

} // namespace lookup
