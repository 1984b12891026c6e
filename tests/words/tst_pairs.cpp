#include "words/pairs.h"

#include "words/candidates.h"
#include "words/dictionary.h"
#include "words/frequencies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "tablefiles.h"

#include <limits>

using namespace words;
using namespace Qt::StringLiterals;
using tablefiles::grownTo;
using tablefiles::wordFor;
using tablefiles::written;

namespace {

QString str(const char16_t *text)
{
    return QString::fromUtf16(text);
}

QByteArray utf8(const char16_t *text)
{
    return QString::fromUtf16(text).toUtf8();
}

} // namespace

class tst_Pairs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reads_data();
    void reads();
    void unreadable_data();
    void unreadable();
    void boundedHowEverLarge_data();
    void boundedHowEverLarge();
    void hostile_data();
    void hostile();
    void fileFromEnvironment();
    void committedTable();
};

void tst_Pairs::reads_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("word");
    QTest::addColumn<uint>("count");
    QTest::addColumn<uint>("total"); // of `before`
    QTest::addColumn<int>("size");   // pairs read
    const QByteArray fi = utf8(u"في"), beit = utf8(u"البيت"), shu = utf8(u"شو");
    const QByteArray two = fi + "\t" + beit + "\t5\n" + fi + "\t" + shu + "\t2\n";
    QTest::newRow("two pairs") << two << str(u"في") << str(u"البيت") << 5u << 7u << 2;
    QTest::newRow("the other way round is another pair")
        << two << str(u"البيت") << str(u"في") << 0u << 0u << 2;
    QTest::newRow("comments, blank lines, CRLF") << "# pairs\n\n" + fi + "\t" + beit + "\t5\r\n"
                                                 << str(u"في") << str(u"البيت") << 5u << 5u << 1;
    QTest::newRow("no line break at the end")
        << fi + "\t" + beit + "\t5" << str(u"في") << str(u"البيت") << 5u << 5u << 1;
    QTest::newRow("a pair twice counts both") << fi + "\t" + beit + "\t5\n" + fi + "\t" + beit + "\t4\n"
                                              << str(u"في") << str(u"البيت") << 9u << 9u << 1;
    QTest::newRow("huge counts do not wrap")
        << fi + "\t" + beit + "\t4294967295\n" + fi + "\t" + shu + "\t99999999999999999999\n"
        << str(u"في") << str(u"البيت") << std::numeric_limits<uint>::max() << std::numeric_limits<uint>::max()
        << 2;
    const QByteArray broken = fi + "\n" + fi + "\t" + beit + "\n" + fi + "\t\tx\n\t" + beit + "\t5\n" + fi
                              + " " + beit + "\t5\n" + fi + "\t" + beit + "\tx\n" + fi + "\t" + beit + "\t0\n"
                              + fi + "\t" + beit + "\t-1\n" + fi + "\t" + beit + "\t5\t6\n" + fi
                              + "\tkitab\t5\n" + utf8(u"فِي") + "\t" + beit + "\t5\n"
                              + QByteArray("\xff\xfe\t") + beit + "\t5\n" + shu + "\t" + fi + "\t3\n";
    QTest::newRow("broken lines skipped") << broken << str(u"شو") << str(u"في") << 3u << 3u << 1;
    QTest::newRow("broken lines, the pair of none") << broken << str(u"في") << str(u"البيت") << 0u << 0u << 1;
    // A line without the word gives the total of the word before, pairs left out of the table
    // included; never less than the pairs the table has.
    QTest::newRow("total") << fi + "\t\t40\n" + two << str(u"في") << str(u"البيت") << 5u << 40u << 2;
    QTest::newRow("total after the pairs") << two + fi + "\t\t40\n"
                                           << str(u"في") << str(u"شو") << 2u << 40u << 2;
    QTest::newRow("total twice") << fi + "\t\t40\n" + fi + "\t\t2\n" + two << str(u"في") << str(u"البيت")
                                 << 5u << 42u << 2;
    QTest::newRow("total less than the pairs")
        << fi + "\t\t3\n" + two << str(u"في") << str(u"البيت") << 5u << 7u << 2;
    QTest::newRow("total alone") << fi + "\t\t40\n" << str(u"في") << str(u"البيت") << 0u << 40u << 0;
    QTest::newRow("total of a word too long") << QString(49, QChar(0x0633)).toUtf8() + "\t\t40\n" + two
                                              << str(u"في") << str(u"البيت") << 5u << 7u << 2;
    QTest::newRow("word too long") << QString(49, QChar(0x0633)).toUtf8() + "\t" + beit + "\t5\n"
                                   << QString(49, QChar(0x0633)) << str(u"البيت") << 0u << 0u << 0;
    QTest::newRow("empty file") << QByteArray() << str(u"في") << str(u"البيت") << 0u << 0u << 0;
    QTest::newRow("binary") << QByteArray(4096, '\0') << QString() << QString() << 0u << 0u << 0;
}

void tst_Pairs::reads()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, before);
    QFETCH(QString, word);
    QFETCH(uint, count);
    QFETCH(uint, total);
    QFETCH(int, size);
    QTemporaryDir dir;
    const Pairs table(written(dir, content));
    QCOMPARE(table.count(before, word), count);
    QCOMPARE(table.total(before), total);
    QCOMPARE(table.size(), size);
    QCOMPARE(table.isEmpty(), size == 0);
    // The file's content read directly gives the same table.
    const Pairs same = Pairs::fromText(content);
    QCOMPARE(same.count(before, word), count);
    QCOMPARE(same.size(), size);
}

void tst_Pairs::unreadable_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("no name") << QString();
    QTest::newRow("missing") << u"/nonexistent/ar-pairs.tsv"_s;
    QTest::newRow("a folder") << QDir::tempPath();
}

void tst_Pairs::unreadable()
{
    QFETCH(QString, path);
    const Pairs table(path);
    QVERIFY(table.isEmpty());
    QCOMPARE(table.count(str(u"في"), str(u"البيت")), 0u);
    QCOMPARE(table.total(str(u"في")), 0u);
}

void tst_Pairs::boundedHowEverLarge_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("fill"); // repeated to the file's size; none: zeros
    QTest::addColumn<qint64>("size");     // of the whole file
    QTest::addColumn<int>("pairs");
    QTest::addColumn<uint>("count"); // of the start's first pair
    constexpr qint64 hundredMB = qint64(100) << 20;
    QByteArray many;
    for (int i = 0; i < Pairs::MostPairs + 1000; ++i)
        many += wordFor(i) + "\t" + wordFor(i + 1) + "\t" + QByteArray::number(i + 1) + "\n";
    QTest::newRow("more pairs than kept")
        << many << QByteArray() << qint64(many.size()) << int(Pairs::MostPairs) << 1u;
    const QByteArray some = utf8(u"في\tالبيت\t5\nفي\tشو\t2\n");
    QTest::newRow("100 MB, zeros after two pairs") << some << QByteArray() << hundredMB << 2 << 5u;
    QTest::newRow("100 MB line") << QByteArray(1 << 20, 'x') << QByteArray() << hundredMB << 0 << 0u;
    QTest::newRow("100 MB of broken lines")
        << some << QByteArray("\t\t\t9\n\xff\t\xfe\t3\n#\t3\n\r\n") << hundredMB << 2 << 5u;
    // Real lines all the way: the bound, not the end of the file, stops the reading.
    QByteArray block;
    for (int i = 0; i < 4096; ++i)
        block += wordFor(i) + "\t" + wordFor(i + 7) + "\t1\n";
    QTest::newRow("100 MB of the same pairs")
        << QByteArray() << block << hundredMB << 4096 << uint((Pairs::MostPairs + 4095) / 4096);
}

// A file of any size is read only up to the bound: it neither takes the memory of the whole file
// nor reads past it.
void tst_Pairs::boundedHowEverLarge()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, fill);
    QFETCH(qint64, size);
    QFETCH(int, pairs);
    QFETCH(uint, count);
    QTemporaryDir dir;
    const QString path = written(dir, start);
    QVERIFY(!path.isEmpty());
    QVERIFY(grownTo(path, size, fill));
    const Pairs table(path);
    QCOMPARE(table.size(), pairs);
    const QByteArray first = (start.isEmpty() ? fill : start).split('\n').front();
    const QList<QByteArray> fields = first.split('\t');
    QCOMPARE(table.count(QString::fromUtf8(fields.value(0)), QString::fromUtf8(fields.value(1))), count);
}

// Content made to hurt: every line a new word (the most words the bound allows), one word before
// everything, counts at the limit, and the questions asked with strange words.
void tst_Pairs::hostile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("pairs");
    QByteArray distinct;
    for (int i = 0; i < 250000; ++i)
        distinct += wordFor(2 * i) + "\t" + wordFor(2 * i + 1) + "\t4294967295\n";
    QTest::newRow("every word new") << distinct << 250000;
    QByteArray oneBefore;
    for (int i = 0; i < 100000; ++i)
        oneBefore += utf8(u"في\t") + wordFor(i) + "\t4294967295\n" + utf8(u"في\t\t4294967295\n");
    QTest::newRow("one word before all, totals at the limit") << oneBefore << 100000;
    QByteArray longest;
    const QByteArray longWord = QString(LongestWord, QChar(0x0633)).toUtf8();
    for (int i = 0; i < 1000; ++i)
        longest += longWord + "\t" + longWord + "\t1\n";
    QTest::newRow("the longest words, one pair again and again") << longest << 1;
    QTest::newRow("NUL and tabs") << QByteArray("\0\t\0\t1\n\t\t\t\n\t\t1\n", 13) << 0;
}

void tst_Pairs::hostile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, pairs);
    const Pairs table = Pairs::fromText(content);
    QCOMPARE(table.size(), pairs);
    for (const QString &odd : {QString(), QString(65536, QChar(0x0633)), u"abc"_s, QString(QChar(0xD800)),
                               str(u"فِي"), QString::fromUtf8(wordFor(0))}) {
        QVERIFY(table.count(odd, odd) <= std::numeric_limits<uint>::max());
        QVERIFY(table.count(str(u"في"), odd) <= table.total(str(u"في")));
    }
}

void tst_Pairs::fileFromEnvironment()
{
    const QByteArray saved = qgetenv("KALIMORA_PAIRS");
    const auto restore = qScopeGuard([&] { qputenv("KALIMORA_PAIRS", saved); });
    qputenv("KALIMORA_PAIRS", "/opt/pairs.tsv");
    QCOMPARE(pairsFile(), u"/opt/pairs.tsv"_s);
    // Without it, and without a copy beside the program, the installed one (for a program that is
    // not ours loading the library), else the build tree's.
    qputenv("KALIMORA_PAIRS", "");
    const QString installed = QStringLiteral(INSTALLED_DATA "/ar-pairs.tsv");
    const QString expected = QFile::exists(installed) ? installed : QStringLiteral(PAIRS);
    QCOMPARE(QFileInfo(pairsFile()).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
}

// Every line of the committed table is read. The word before is any word of the texts (what the
// text area holds may be a chat spelling), the word after one the program knows (the dictionary's
// or the word table's), since only those can be ranked; each total is at least its pairs.
void tst_Pairs::committedTable()
{
    QFile file(QStringLiteral(PAIRS));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.size() < Pairs::MostBytes);
    QList<QStringList> lines;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().chopped(1);
        if (!line.startsWith('#'))
            lines.append(QString::fromUtf8(line).split(u'\t'));
    }
    const Pairs table(file.fileName());
    const auto pairLines =
        std::count_if(lines.begin(), lines.end(), [](const QStringList &l) { return !l[1].isEmpty(); });
    QCOMPARE(table.size(), pairLines);
    QVERIFY(table.size() > 30000);
    QVERIFY(lines.size() < Pairs::MostPairs);
    // Pairs of the running texts, in their dialects' words: "if God wills", Egyptian "what's that",
    // Levantine "what is this".
    QVERIFY(table.count(str(u"ان"), str(u"شاء")) > 0);
    QVERIFY(table.count(str(u"شاء"), str(u"الله")) > 0);
    QVERIFY(table.count(str(u"شو"), str(u"هاد")) + table.count(str(u"شو"), str(u"هيدا")) > 0);
    QVERIFY(table.total(str(u"شاء")) >= table.count(str(u"شاء"), str(u"الله")));
    for (const QStringList &line : std::as_const(lines)) {
        if (!line[1].isEmpty())
            QVERIFY2(table.count(line[0], line[1]) == line[2].toUInt(), qPrintable(line.join(u' ')));
    }

    const Frequencies frequencies(QStringLiteral(FREQUENCIES));
    const Dictionary dictionary(dictionaryFolder());
    if (!dictionary.isAvailable())
        QSKIP("no Arabic Hunspell dictionary (Debian package hunspell-ar)");
    QSet<QString> unknown;
    for (const QStringList &line : std::as_const(lines)) {
        const QString &word = line[1];
        if (!word.isEmpty() && !frequencies.contains(word) && !dictionary.accepts(word))
            unknown.insert(word);
    }
    QVERIFY2(unknown.isEmpty(),
             qPrintable(QStringList(unknown.begin(), unknown.end()).mid(0, 20).join(u' ')));
}

QTEST_APPLESS_MAIN(tst_Pairs)
#include "tst_pairs.moc"
