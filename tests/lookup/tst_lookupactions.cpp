/*
 * Checks how a look-up turns the content of the text area into a web address, without a window or
 * a browser. The text passes through textToSend, which reads either the whole text or the
 * displayed lines and returns it percent-encoded; buildAddress then yields the action's fixed
 * prefix followed by that result. The encoder is tested alone first, then the choice and joining
 * of sources, then complete addresses for the whole action table. The expected hosts come from the
 * settings, while paths and parameters are spelled out here. The tests share no state, so they can
 * run in any order.
 */
#include "lookup/actions.h"
#include "lookup/targets.h"

#include "settings.h"

#include <QLocale>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// What a look-up sends for a text area holding `text`, displayed as `lines`.
QString sentFor(const lookup::Action &action, const QString &text, const QStringList &lines)
{
    // Both sources are handed over as callbacks, so textToSend decides which one is read. They
    // capture by reference, which holds because textToSend returns its result before the
    // parameters go out of scope.
    return lookup::textToSend(
        action, [&text] { return text; },
        [&lines](compose::LineAction each) {
            // The encoder arrives as `each` and works on one line at a time, so the separator
            // between lines is not encoded along with them. The joiner is made afresh for each
            // walk and starts empty.
            compose::LineJoiner joiner(each);
            for (const QString &line : lines)
                joiner.add(line);
            return joiner.take();
        });
}

// One line-joining action serves all translationText rows. The handler named here must stay in the
// action table, because the pointer is dereferenced directly.
const lookup::Action &translation()
{
    return *lookup::findAction(u"SpeedButton97Click");
}

} // namespace

// Qt Test runs the private slots by name: a slot ending in _data fills the table, then the slot
// without that ending runs once per row. Renaming one of a pair means renaming the other.
class tst_LookupActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void percentEncodeText_data();
    void percentEncodeText();
    void asciiMatchesUrlEncoding();
    void beyondAsciiOnlyInvisiblesEscaped();

    void translationText_data();
    void translationText();
    void onlyTheNeededSourceIsRead();

    void addresses_data();
    void addresses();

    void flagsAreNamedByTheirLanguage();
};

void tst_LookupActions::percentEncodeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");

    // Unreserved characters pass unchanged.
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("unreserved") << u"AZaz09-._~"_s << u"AZaz09-._~"_s;

    // The characters that would change the meaning of the address.
    QTest::newRow("&") << u"Tom & Jerry"_s << u"Tom%20%26%20Jerry"_s;
    // A bare # would begin the fragment and cut the rest of the text out of the query.
    QTest::newRow("#") << u"a#b"_s << u"a%23b"_s;
    QTest::newRow("%") << u"100%"_s << u"100%25"_s;
    // The percent sign is itself escaped, so decoding gives back the three typed characters and
    // not a line break.
    QTest::newRow("%0A typed") << u"%0A"_s << u"%250A"_s;
    // Form decoding reads a bare + as a space, so 1+1 would arrive as "1 1".
    QTest::newRow("+") << u"1+1"_s << u"1%2B1"_s;
    QTest::newRow("?/=") << u"?/="_s << u"%3F%2F%3D"_s;
    QTest::newRow("reserved printable")
        << u" !\"#$%&'()*+,/:;<=>?@[\\]^`{|}"_s
        << u"%20%21%22%23%24%25%26%27%28%29%2A%2B%2C%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%60%7B%7C%7D"_s;

    // Control characters, line breaks among them.
    QTest::newRow("CR") << u"\r"_s << u"%0D"_s;
    QTest::newRow("LF") << u"\n"_s << u"%0A"_s;
    // CR and LF are escaped one by one; the encoder does not normalise line endings.
    QTest::newRow("CRLF between words") << u"a\r\nb"_s << u"a%0D%0Ab"_s;
    QTest::newRow("tab") << u"\t"_s << u"%09"_s;
    QTest::newRow("NUL") << QString(QChar(0)) << u"%00"_s;
    QTest::newRow("DEL") << QString(QChar(0x7F)) << u"%7F"_s;

    // Visible characters beyond ASCII are left for the browser.
    QTest::newRow("Arabic letters and marks")
        << u"\u0643\u064E\u062A\u064E\u0628\u064E"_s << u"\u0643\u064E\u062A\u064E\u0628\u064E"_s;
    QTest::newRow("Arabic words with a space")
        << u"\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645"_s
        << u"\u0633\u0644\u0627\u0645%20\u0639\u0644\u064A\u0643\u0645"_s;
    // U+066A is the Arabic percent sign, a different character from the ASCII one that introduces
    // escapes, so it passes unchanged.
    QTest::newRow("Arabic digits and punctuation")
        << u"\u0661\u0662\u060C\u061B\u061F\u066A\u06D4"_s << u"\u0661\u0662\u060C\u061B\u061F\u066A\u06D4"_s;
    QTest::newRow("Arabic tatweel and superscript alef") << u"\u0640\u0670"_s << u"\u0640\u0670"_s;
    QTest::newRow("Latin-1 letter") << u"\u00E9"_s << u"\u00E9"_s;
    QTest::newRow("section sign") << u"\u00A7"_s << u"\u00A7"_s;
    QTest::newRow("surrogate pair") << u"a\U0001F600b"_s << u"a\U0001F600b"_s;
    // Private-use characters have a category of their own, outside the space, separator, control
    // and format categories that are escaped.
    QTest::newRow("private use") << u"\uE000"_s << u"\uE000"_s;

    // Invisible characters beyond ASCII, which a browser trims from the end or rewrites, go as
    // the escapes of their UTF-8 bytes.
    QTest::newRow("NBSP") << u"\u00A0"_s << u"%C2%A0"_s;
    QTest::newRow("trailing NBSP") << u"\u0633\u00A0"_s << u"\u0633%C2%A0"_s;
    QTest::newRow("ideographic space") << u"\u3000"_s << u"%E3%80%80"_s;
    QTest::newRow("em space and narrow NBSP") << u"\u2003\u202F"_s << u"%E2%80%83%E2%80%AF"_s;
    QTest::newRow("NEL") << u"\u0085"_s << u"%C2%85"_s;
    QTest::newRow("C1 control") << u"\u009F"_s << u"%C2%9F"_s;
    QTest::newRow("line separator") << u"\u2028"_s << u"%E2%80%A8"_s;
    QTest::newRow("paragraph separator") << u"\u2029"_s << u"%E2%80%A9"_s;
    QTest::newRow("soft hyphen") << u"\u00AD"_s << u"%C2%AD"_s;
    QTest::newRow("RLM") << u"\u200F"_s << u"%E2%80%8F"_s;
    QTest::newRow("Arabic letter mark") << u"\u061C"_s << u"%D8%9C"_s;
    // U+0600 has a visible shape but belongs to the format category, and the category decides: it
    // is escaped while the digit after it stays.
    QTest::newRow("Arabic number sign") << u"\u0600\u0661"_s << u"%D8%80\u0661"_s;
    QTest::newRow("BOM") << u"\uFEFF"_s << u"%EF%BB%BF"_s;
    // Only the zero-width joiners U+200D are format characters; the emoji around them keep their
    // surrogate pairs.
    QTest::newRow("emoji with joiners") << u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s
                                        << u"\U0001F468%E2%80%8D\U0001F469%E2%80%8D\U0001F467"_s;
    // A tag character lies beyond the first plane: the whole pair becomes one four-byte escape.
    QTest::newRow("tag character") << u"\U0001F3F4\U000E0067\U000E007F"_s
                                   << u"\U0001F3F4%F3%A0%81%A7%F3%A0%81%BF"_s;

    // Half a surrogate pair is no character.
    const QChar high(0xD83D), low(0xDE00);
    // The replacement character U+FFFD is visible, so it goes out as it is and not as %EF%BF%BD.
    QTest::newRow("lone high") << (u"a"_s + high + u"b"_s) << u"a\uFFFDb"_s;
    QTest::newRow("lone high at end") << (u"a"_s + high) << u"a\uFFFD"_s;
    QTest::newRow("lone low") << (u"a"_s + low) << u"a\uFFFD"_s;
    // Both halves are present but in the wrong order, so each counts as alone and gets its own
    // replacement.
    QTest::newRow("low before high") << (QString(low) + high) << u"\uFFFD\uFFFD"_s;
    // The first high half has no partner and is replaced; the second must still pair with the low
    // half after it.
    QTest::newRow("two highs then low") << (QString(high) + high + low) << (u"\uFFFD"_s + high + low);
}

void tst_LookupActions::percentEncodeText()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(lookup::percentEncodeText(text), encoded);
}

// Over the whole ASCII range the encoding agrees with Qt's own percent-encoding, which keeps
// exactly the unreserved characters of RFC 3986.
void tst_LookupActions::asciiMatchesUrlEncoding()
{
    for (char16_t c = 0; c < 0x80; ++c) {
        // The braces matter: with parentheses around c this line would declare a function instead
        // of a string. For c = 0 the string still has length one.
        const QString text(QChar{c});
        // Every value here is below 0x80, so the conversion to Latin-1 loses nothing.
        const QString expected = QString::fromLatin1(text.toLatin1().toPercentEncoding());
        QCOMPARE(lookup::percentEncodeText(text), expected);
    }
}

// Every character beyond ASCII, on every plane: a space, separator, control or format character
// becomes the escapes of its UTF-8 bytes, anything else stays as it is.
void tst_LookupActions::beyondAsciiOnlyInvisiblesEscaped()
{
    for (char32_t cp = 0x80; cp <= 0x10FFFF; ++cp) {
        // Surrogate code points are no characters by themselves; the lone halves in the
        // percentEncodeText table cover them.
        if (QChar::isSurrogate(cp))
            continue;
        const QString text = QString::fromUcs4(&cp, 1);
        const QChar::Category category = QChar::category(cp);
        // Unassigned and private-use code points fall in none of these categories, so they are
        // expected unchanged.
        const bool invisible = category == QChar::Separator_Space || category == QChar::Separator_Line
                               || category == QChar::Separator_Paragraph || category == QChar::Other_Control
                               || category == QChar::Other_Format;
        // UTF-8 bytes beyond ASCII are all escaped by Qt: U+00A0 becomes C2 A0 and then %C2%A0.
        const QString expected = invisible ? QString::fromLatin1(text.toUtf8().toPercentEncoding()) : text;
        const QString encoded = lookup::percentEncodeText(text);
        // The failure message names the code point, padded to at least four hex digits, since the
        // character itself would be invisible in a log.
        if (encoded != expected)
            QFAIL(qPrintable(u"U+%1: got %2"_s.arg(uint(cp), 4, 16, QChar(u'0')).arg(encoded)));
    }
}

void tst_LookupActions::translationText_data()
{
    // `text` holds CRLF line breaks as the whole text would, `lines` holds what is displayed, and
    // `joined` is what a translation must send. Only `lines` should influence the result.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("joined");

    QTest::newRow("empty") << QString() << QStringList() << QString();
    // Lines of nothing but blanks send nothing at all, not even their separator: the result is
    // empty rather than %20%20%0A%20.
    QTest::newRow("blank") << u"  \r\n \r\n"_s << QStringList{u"  "_s, u" "_s} << QString();
    QTest::newRow("one line") << u"ab"_s << QStringList{u"ab"_s} << u"ab"_s;
    QTest::newRow("two lines") << u"a b\r\nc&d"_s << QStringList{u"a b"_s, u"c&d"_s} << u"a%20b%0Ac%26d"_s;
    // An empty line between two others is kept, which shows as two separators in a row.
    QTest::newRow("empty middle line")
        << u"a\r\n\r\nb"_s << QStringList{u"a"_s, QString(), u"b"_s} << u"a%0A%0Ab"_s;
    // The text has no line break, yet wrapping displays it as two lines, so a separator appears at
    // the wrap. The space before it is kept as %20.
    QTest::newRow("wrapped paragraph")
        << u"abc def"_s << QStringList{u"abc "_s, u"def"_s} << u"abc%20%0Adef"_s;
    // A separator the user typed is text, not a separator.
    QTest::newRow("typed %0A") << u"x%0Ay"_s << QStringList{u"x%0Ay"_s} << u"x%250Ay"_s;
    QTest::newRow("Arabic") << u"\u0633\u0644\u0627\u0645"_s << QStringList{u"\u0633\u0644\u0627\u0645"_s}
                            << u"\u0633\u0644\u0627\u0645"_s;
    QTest::newRow("lines ending in wide spaces")
        << u"\u0633\u00A0\r\n\u0634\u3000"_s << QStringList{u"\u0633\u00A0"_s, u"\u0634\u3000"_s}
        << u"\u0633%C2%A0%0A\u0634%E3%80%80"_s;
}

void tst_LookupActions::translationText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(QString, joined);
    QCOMPARE(sentFor(translation(), text, lines), joined);
}

// A search must not lay out a long text for lines it never sends, nor a translation copy the
// whole text it does not send.
void tst_LookupActions::onlyTheNeededSourceIsRead()
{
    for (const lookup::Action &action : lookup::Actions) {
        // The flags are set anew for each action; otherwise a read made for one action would count
        // for the next.
        bool wholeRead = false;
        bool linesWalked = false;
        const QString sent = lookup::textToSend(
            action,
            [&] {
                wholeRead = true;
                return u"a b"_s;
            },
            [&](compose::LineAction each) {
                linesWalked = true;
                // This single line goes through the encoder without a joiner, so both sources lead
                // to the same a%20b and one comparison serves every action.
                return each(u"a b");
            });
        const bool whole = action.source == lookup::TextSource::WholeText;
        // Exactly one callback may run: the whole text for a whole-text action, the lines for any
        // other.
        QCOMPARE(wholeRead, whole);
        QCOMPARE(linesWalked, !whole);
        QCOMPARE(sent, lookup::percentEncodeText(u"a b"));
    }
}

void tst_LookupActions::addresses_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("address");

    struct Row
    {
        const char16_t *handler;
        QString prefix; // scheme, host and tail
        // True for actions that send the displayed lines joined by %0A, false for those that send
        // the whole text with its %0D%0A breaks.
        bool joinsLines;
    };
    const QString googleSearch = QString::fromUtf16(settings::HostGoogleSearch);
    const QString bing = QString::fromUtf16(settings::HostBing);
    const QString translate = u"https://"_s + QString::fromUtf16(settings::HostTranslate);
    // Rows are looked up by handler, so their order is free. Two handlers may share an address, as
    // SpeedButton100Click and Panel5Click do.
    const Row rows[] = {
        {u"Image5Click", u"https://"_s + googleSearch + u"/search?hl=ar&q="_s, false},
        {u"SpeedButton46Click", u"http://"_s + bing + u"/search?q="_s, false},
        {u"SpeedButton28Click",
         u"http://"_s + QString::fromUtf16(settings::HostYahooSearch) + u"/search?p="_s, false},
        {u"SpeedButton47Click",
         u"http://"_s + QString::fromUtf16(settings::HostWikipedia)
             + u"/w/index.php?title=\u062E\u0627\u0635%3A\u0628\u062D\u062B&search="_s,
         false},
        {u"SpeedButton93Click", u"http://"_s + googleSearch + u"/#hl=fr&q="_s, false},
        {u"SpeedButton45Click",
         u"http://"_s + QString::fromUtf16(settings::HostDailymotion) + u"/fr/relevance/search/"_s, false},
        {u"SpeedButton94Click",
         u"http://"_s + QString::fromUtf16(settings::HostYoutube) + u"/results?search_type=&search_query="_s,
         false},
        {u"SpeedButton29Click", u"http://"_s + bing + u"/images/search?q="_s, false},
        {u"SpeedButton44Click",
         u"http://"_s + QString::fromUtf16(settings::HostYahooImages) + u"/search/images?p="_s, false},
        {u"SpeedButton59Click", u"https://"_s + QString::fromUtf16(settings::HostFlickr) + u"/search/?q="_s,
         false},
        {u"SpeedButton92Click",
         u"https://"_s + QString::fromUtf16(settings::HostFacebook) + u"/search.php?q="_s, false},
        {u"SpeedButton11Click", translate + u"/#auto/hi/"_s, true},
        {u"SpeedButton12Click", translate + u"/#auto/fa/"_s, true},
        {u"SpeedButton101Click", translate + u"/#auto/tr/"_s, true},
        {u"SpeedButton10Click", translate + u"/#auto/ru/"_s, true},
        {u"SpeedButton14Click", translate + u"/#auto/pt/"_s, true},
        {u"SpeedButton100Click", translate + u"/#auto/de/"_s, true},
        {u"Panel5Click", translate + u"/#auto/de/"_s, true},
        {u"SpeedButton99Click", translate + u"/#auto/it/"_s, true},
        {u"SpeedButton98Click", translate + u"/#auto/es/"_s, true},
        {u"SpeedButton97Click", translate + u"/#auto/en/"_s, true},
        {u"SpeedButton96Click", translate + u"/#auto/fr/"_s, true},
    };
    // An action added to the table without a row here fails at this point, before any address is
    // tried.
    QCOMPARE(std::size(rows), std::size(lookup::Actions));

    struct Text
    {
        const char *tag;
        QString text;
        QStringList lines;
        QString whole;  // what a whole-text action appends
        QString joined; // what a translation action appends
    };
    const QString salam = u"\u0633\u0644\u0627\u0645"_s;
    // The same input separates the two kinds: the break after "#1" becomes %0D%0A in the whole
    // text but %0A between joined lines. For blank text the whole-text form keeps every space and
    // break, while the translation address ends right at its prefix.
    const Text texts[] = {
        {"empty", QString(), {}, QString(), QString()},
        {"two lines",
         u"Tom & Jerry #1\r\n100% a+b "_s + salam,
         {u"Tom & Jerry #1"_s, u"100% a+b "_s + salam},
         u"Tom%20%26%20Jerry%20%231%0D%0A100%25%20a%2Bb%20"_s + salam,
         u"Tom%20%26%20Jerry%20%231%0A100%25%20a%2Bb%20"_s + salam},
        {"blank", u"  \r\n \r\n"_s, {u"  "_s, u" "_s}, u"%20%20%0D%0A%20%0D%0A"_s, QString()},
    };

    // Every handler is combined with every text, and the tag joins both names, as in "Image5Click
    // two lines".
    for (const Row &row : rows) {
        for (const Text &text : texts) {
            const QString handler = QString::fromUtf16(row.handler);
            QTest::addRow("%s %s", qPrintable(handler), text.tag)
                << handler << text.text << text.lines
                << row.prefix + (row.joinsLines ? text.joined : text.whole);
        }
    }
}

void tst_LookupActions::addresses()
{
    QFETCH(QString, handler);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(QString, address);

    const lookup::Action *action = lookup::findAction(handler);
    // Stops the row when the handler is unknown, before the pointer is used below.
    QVERIFY(action);
    // The text reaches buildAddress already encoded and must not be encoded again, or %20 would
    // turn into %2520.
    QCOMPARE(lookup::buildAddress(*action, sentFor(*action, text, lines)), address);
}

// Without a catalog a flag's language reads as Qt names it in English; the catalogs translate
// these very names.
void tst_LookupActions::flagsAreNamedByTheirLanguage()
{
    for (const lookup::LanguageName &row : lookup::LanguageNames) {
        const QString code = QString::fromUtf16(row.code);
        QCOMPARE(QString::fromLatin1(row.name), QLocale::languageToString(QLocale(code).language()));
    }
    for (const lookup::Action &action : lookup::Actions) {
        const QString code = lookup::targetLanguage(action);
        // An action without a target language must give an empty name. The case is handled apart
        // because QLocale falls back to the C locale for an empty code, and that has a language
        // name too.
        QCOMPARE(lookup::targetLanguageName(action),
                 code.isEmpty() ? QString() : QLocale::languageToString(QLocale(code).language()));
    }
}

QTEST_APPLESS_MAIN(tst_LookupActions)
#include "tst_lookupactions.moc"
