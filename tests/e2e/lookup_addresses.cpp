// Prints the addresses that the look-ups build for a set of texts, for the browser test to hand
// to a real browser. The addresses come from the program's own address building; only the
// service part (the scheme and host that the service-host settings give) is cut off, so that the
// test can put its local server there instead.
//
// One line per look-up and text, fields separated by tabs (an address never holds a raw tab):
//   handler  scheme  address after the service part  tail  expected text
// scheme: "http" or "https", as the row asks; expected text: what the service should read, as
// UTF-8 in hex: the whole text, or for a translation the display lines joined by line feeds.

#include "compose/lines.h"
#include "lookup/actions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// One whole-text row of each kind, a query value, a path segment and a fragment, over both
// schemes; and a translation, which sends the display lines in a fragment.
constexpr const char16_t *WholeTextHandlers[] = {
    u"SpeedButton46Click", // Bing: query, plain
    u"SpeedButton59Click", // Flickr: query, encrypted
    u"SpeedButton45Click", // Dailymotion: the last path segment, plain
    u"SpeedButton93Click", // Google: fragment, plain
};
constexpr const char16_t TranslationHandler[] = u"SpeedButton97Click"; // into English, encrypted

struct Text
{
    const char *tag;
    QString text;  // as the text area holds it: LF between paragraphs
    bool everyRow; // else one whole-text row, in turn, and the translation
};

void print(const lookup::Action &action, const Text &text)
{
    // The text area has no wrapping here: its display lines are its paragraphs.
    const QStringList lines = text.text.split(u'\n');
    const auto docline = [&](compose::LineAction each) {
        compose::LineJoiner joiner(each);
        for (const QString &line : lines)
            joiner.add(line);
        return joiner.take();
    };
    const QString sent = lookup::textToSend(
        action, [&] { return text.text; }, docline);
    const QString address = lookup::buildAddress(action, sent);
    const QString service = lookup::serviceAddress(action);
    if (!address.startsWith(service)) {
        std::fprintf(stderr, "the address %s does not start with its service\n", qPrintable(address));
        std::exit(1);
    }
    const QString expected = action.source == lookup::TextSource::WholeText ? text.text : lines.join(u'\n');
    std::printf("%s %s\t%s\t%s\t%s\t%s\n", text.tag, QString::fromUtf16(action.handler).toUtf8().constData(),
                action.scheme == lookup::Scheme::Https ? "https" : "http",
                address.mid(service.size()).toUtf8().constData(),
                QString::fromUtf16(action.tail).toUtf8().constData(), expected.toUtf8().toHex().constData());
}

} // namespace

int main()
{
    const Text texts[] = {
        // What a browser trims from the end of an address it is handed.
        {"trailing-NBSP", u"\u0633\u0644\u0627\u0645\u00A0"_s, true},
        {"trailing-ideographic-space", u"\u0633\u0644\u0627\u0645\u3000"_s, true},
        {"tab", u"a\tb"_s, false},
        {"reserved", u"& # % +"_s, false},
        {"two-lines", u"\u0633\u0644\u0627\u0645\n\u0639\u0644\u064A\u0643\u0645"_s, false},
        {"Arabic", u"\u0643\u064E\u062A\u064E\u0628\u064E \u0661\u0662\u061F"_s, false},
        {"emoji-with-joiners", u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s, false},
    };
    const auto action = [](const char16_t *handler) {
        const lookup::Action *found = lookup::findAction(handler);
        if (!found) {
            std::fprintf(stderr, "no look-up row %s\n", qPrintable(QString::fromUtf16(handler)));
            std::exit(1);
        }
        return *found;
    };
    std::size_t turn = 0;
    for (const Text &text : texts) {
        if (text.everyRow) {
            for (const char16_t *handler : WholeTextHandlers)
                print(action(handler), text);
        } else {
            print(action(WholeTextHandlers[turn++ % std::size(WholeTextHandlers)]), text);
        }
        print(action(TranslationHandler), text);
    }
    return 0;
}
