#include "words/advice.h"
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

} // namespace

class tst_Frequencies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reads_data();
    void reads();
    void unreadable_data();
    void unreadable();
    void boundedHowEverLarge_data();
    void boundedHowEverLarge();
    void fileFromEnvironment();
    void committedTable();
    void usesWithTheArticle_data();
    void usesWithTheArticle();
    void rankingWeighsTheArticle();
};

void tst_Frequencies::reads_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("word");
    QTest::addColumn<uint>("count");
    QTest::addColumn<int>("size"); // words read
    const QByteArray salam = str(u"سلام").toUtf8();
    QTest::newRow("two words") << salam + "\t5\n" + str(u"كتاب").toUtf8() + "\t3\n"
                               << str(u"سلام") << 5u << 2;
    QTest::newRow("comments and blank lines") << "# counts\n\n" + salam + "\t5\n" << str(u"سلام") << 5u << 1;
    QTest::newRow("CRLF") << salam + "\t5\r\n" << str(u"سلام") << 5u << 1;
    QTest::newRow("no line break at the end") << salam + "\t5" << str(u"سلام") << 5u << 1;
    QTest::newRow("not in the table") << salam + "\t5\n" << str(u"كتاب") << 0u << 1;
    QTest::newRow("a word twice counts both") << salam + "\t5\n" + salam + "\t7\n"
                                              << str(u"سلام") << 12u << 1;
    // The number does not fit 32 bits; it is kept as the largest uint instead of being dropped or
    // wrapped.
    QTest::newRow("huge count") << salam + "\t99999999999999999999999999\n"
                                << str(u"سلام") << std::numeric_limits<uint>::max() << 1;
    // Each count fits by itself but the sum does not. Plain unsigned addition would wrap to
    // 4294967294; the sum must stop at 4294967295.
    QTest::newRow("two huge counts") << salam + "\t4294967295\n" + salam + "\t4294967295\n"
                                     << str(u"سلام") << std::numeric_limits<uint>::max() << 1;
    // Broken lines are skipped, the good ones around them kept.
    const QByteArray broken = salam + "\n" + salam + "\t\n\t4\n" + salam + " 4\n" + salam + "\tx\n" + salam
                              + "\t-3\n" + salam + "\t0\n" + salam + "\t3 4\n" + salam + "\t3\t4\n"
                              + QByteArray(60, '9').prepend(salam + "\t") + "\n" + str(u"من").toUtf8()
                              + "\t7\n";
    // In order, the broken lines have no tab, no number, no word, a space for the tab, a letter, a
    // negative number, zero, two numbers, two tabs, and a number of 60 digits. That last one is
    // refused, although the 26 digits of the huge count above are cut to the maximum.
    QTest::newRow("broken lines") << broken << str(u"من") << 7u << 1;
    // Nine of the broken lines name this word, so a count above 0 would show that one of them was
    // let through.
    QTest::newRow("broken lines, the word of none") << broken << str(u"سلام") << 0u << 1;
    QTest::newRow("Latin word") << QByteArray("salam\t5\n") << u"salam"_s << 0u << 0;
    QTest::newRow("Latin in an Arabic word") << salam + "abc\t5\n" << str(u"سلامabc") << 0u << 0;
    QTest::newRow("Arabic digits") << str(u"١٢").toUtf8() + "\t5\n" << str(u"١٢") << 0u << 0;
    // The whole line is dropped: the size is 0, and the bare word asked for here gets no count
    // from the marked one.
    QTest::newRow("harakat are not stripped by the reader") << str(u"سَلام").toUtf8() + "\t5\n"
                                                            << str(u"سلام") << 0u << 0;
    // Qt decodes invalid bytes to U+FFFD, so the row asks for that very character to show that no
    // such word was stored.
    QTest::newRow("invalid UTF-8") << QByteArray("\xff\xfe\xd8\t5\n") << str(u"\uFFFD") << 0u << 0;
    QTest::newRow("lone surrogate in UTF-8")
        << QByteArray("\xed\xa0\x80\t5\n") << QString(QChar(0xD800)) << 0u << 0;
    QTest::newRow("word too long") << QString(49, QChar(0x0633)).toUtf8() + "\t5\n"
                                   << QString(49, QChar(0x0633)) << 0u << 0;
    QTest::newRow("empty file") << QByteArray() << str(u"سلام") << 0u << 0;
    QTest::newRow("binary") << QByteArray(4096, '\0') << QString() << 0u << 0;
}

void tst_Frequencies::reads()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, word);
    QFETCH(uint, count);
    QFETCH(int, size);
    QTemporaryDir dir;
    const Frequencies table(written(dir, content));
    QCOMPARE(table.count(word), count);
    // Zero counts are never stored, so being in the table and having a count above 0 must mean the
    // same.
    QCOMPARE(table.contains(word), count > 0);
    QCOMPARE(table.size(), size);
}

void tst_Frequencies::unreadable_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("no name") << QString();
    QTest::newRow("missing") << u"/nonexistent/ar-frequencies.tsv"_s;
    QTest::newRow("a folder") << QDir::tempPath();
}

void tst_Frequencies::unreadable()
{
    QFETCH(QString, path);
    const Frequencies table(path);
    // A file that cannot be read is not reported in another way: the table is just empty, and
    // every count is 0.
    QVERIFY(table.isEmpty());
    QCOMPARE(table.count(str(u"سلام")), 0u);
}

void tst_Frequencies::boundedHowEverLarge_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("fill"); // repeated to the file's size; none: zeros
    QTest::addColumn<qint64>("size");     // of the whole file
    QTest::addColumn<int>("words");
    QTest::addColumn<QString>("word"); // of the start, and its count
    QTest::addColumn<uint>("count");
    QByteArray many;
    for (int i = 0; i < Frequencies::MostWords + 1000; ++i)
        many += wordFor(i) + "\t" + QByteArray::number(i + 1) + "\n";
    constexpr qint64 hundredMB = qint64(100) << 20;
    QTest::newRow("more words than kept")
        << many << QByteArray() << qint64(many.size()) << int(Frequencies::MostWords)
        << QString::fromUtf8(wordFor(0)) << 1u;
    const QByteArray some = str(u"سلام").toUtf8() + "\t5\n" + str(u"كتاب").toUtf8() + "\t3\n";
    QTest::newRow("100 MB, zeros after two words")
        << some << QByteArray() << hundredMB << 2 << str(u"سلام") << 5u;
    QTest::newRow("100 MB line") << QByteArray(1 << 20, 'x') << QByteArray() << hundredMB << 0 << QString()
                                 << 0u;
    // Real lines all the way: the bound, not the end of the file, stops the reading (here the bound
    // on lines); the counts of a word read again and again are summed.
    constexpr int blockWords = 4096;
    QByteArray block;
    for (int i = 0; i < blockWords; ++i)
        block += wordFor(i) + "\t1\n";
    QTest::newRow("100 MB of the same lines")
        << QByteArray() << block << hundredMB << blockWords << QString::fromUtf8(wordFor(0))
        << uint((Frequencies::MostWords + blockWords - 1) / blockWords);
    QTest::newRow("100 MB of broken lines")
        << some << QByteArray("\t\t9\n\xff\xfe\t\n#\t3\n") << hundredMB << 2 << str(u"كتاب") << 3u;
}

// A file of any size is read only up to the bound: it neither takes the memory of the whole file
// nor reads past it.
void tst_Frequencies::boundedHowEverLarge()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, fill);
    QFETCH(qint64, size);
    QFETCH(int, words);
    QFETCH(QString, word);
    QFETCH(uint, count);
    QTemporaryDir dir;
    const QString path = written(dir, start);
    QVERIFY(!path.isEmpty());
    QVERIFY(grownTo(path, size, fill));
    const Frequencies table(path);
    QCOMPARE(table.size(), words);
    QCOMPARE(table.count(word), count);
}

void tst_Frequencies::fileFromEnvironment()
{
    const QByteArray saved = qgetenv("KALIMORA_FREQUENCIES");
    const auto restore = qScopeGuard([&] { qputenv("KALIMORA_FREQUENCIES", saved); });
    qputenv("KALIMORA_FREQUENCIES", "/opt/counts.tsv");
    QCOMPARE(frequenciesFile(), u"/opt/counts.tsv"_s);
    // Without it, and without a copy beside the program, the installed one (for a program that is
    // not ours loading the library), else the build tree's.
    qputenv("KALIMORA_FREQUENCIES", "");
    const QString installed = QStringLiteral(INSTALLED_DATA "/ar-frequencies.tsv");
    const QString expected = QFile::exists(installed) ? installed : QStringLiteral(FREQUENCIES);
    QCOMPARE(QFileInfo(frequenciesFile()).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
}

// The words of the dialect sources, as the tool reads them: the dialect list's words and every
// run of Arabic letters in the running texts; an Algerian token joined with the one before it
// (the article and a word written apart, a word and its clitic).
QSet<QString> dialectWords(const QString &data)
{
    QSet<QString> words;
    const auto runs = [&](const QString &text) {
        QString word;
        for (QChar c : withoutMarks(text) + u' ') {
            if (isArabicLetter(c)) {
                word.append(c);
            } else if (!word.isEmpty()) {
                words.insert(word);
                word.clear();
            }
        }
    };
    const auto lines = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>();
    };
    for (const QByteArray &line : lines(data + u"/dialects/arabic_dialects.txt"_s)) {
        if (!line.startsWith('#'))
            words.insert(withoutMarks(QString::fromUtf8(line.left(line.lastIndexOf(' ')))));
    }
    for (const char *folder : {"shami", "saidi"}) {
        const QDir dir(data + u'/' + QLatin1String(folder));
        for (const QString &name : dir.entryList(QDir::Files)) {
            for (const QByteArray &line : lines(dir.filePath(name)))
                runs(QString::fromUtf8(line));
        }
    }
    QString before;
    for (const QByteArray &line : lines(data + u"/narabizi/train_NArabizi.conllu"_s)) {
        const QList<QByteArray> columns = line.split('\t');
        if (columns.size() < 4)
            continue;
        const QString form = withoutMarks(QString::fromUtf8(columns[3]));
        words.insert(form);
        words.insert(before + form);
        before = form;
    }
    return words;
}

// Every line of the committed table is read. Its words are the subtitles' words that the
// dictionary accepts and the dialect words of the named sources: the ranking takes every word of
// the table as a word without asking Hunspell, so none may come from elsewhere.
void tst_Frequencies::committedTable()
{
    QFile file(QStringLiteral(FREQUENCIES));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList words;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (!line.startsWith('#'))
            words.append(QString::fromUtf8(line.left(line.indexOf('\t'))));
    }
    const Frequencies table(file.fileName());
    QCOMPARE(table.size(), words.size());
    QVERIFY(table.size() > 60000);
    QVERIFY(table.size() < Frequencies::MostWords);
    QVERIFY(file.size() < Frequencies::MostBytes);
    // Dialect words that the standard dictionary lacks, and those it has that the subtitles rarely
    // use; oaths and insults of both get no count; a chat spelling of a standard word is left to
    // the standard one.
    for (const char16_t *word : {u"عشان", u"هيك", u"دايما", u"جاي", u"هدول", u"شو", u"واش", u"كاين"})
        QVERIFY2(table.count(str(word)) > 0, qPrintable(str(word)));
    for (const char16_t *word : {u"اللعنة", u"سحقا", u"شرموطة", u"يلعن", u"انا", u"اهلا", u"الان"})
        QVERIFY2(table.count(str(word)) == 0, qPrintable(str(word)));
    for (const char16_t *word : {u"أنا", u"أهلا", u"الآن"})
        QVERIFY2(table.count(str(word)) > 0, qPrintable(str(word)));

    const Dictionary dictionary(dictionaryFolder());
    if (!dictionary.isAvailable())
        QSKIP("no Arabic Hunspell dictionary (Debian package hunspell-ar)");
    QStringList refused;
    for (const QString &word : std::as_const(words)) {
        if (!dictionary.accepts(word))
            refused.append(word);
    }
    // Most of the table is standard Arabic; the dialect words are fewer.
    QVERIFY2(refused.size() > 20000 && refused.size() < words.size() / 2,
             qPrintable(QString::number(refused.size())));
    const QString data = qEnvironmentVariable("KALIMORA_DATA", QStringLiteral(DATA));
    if (!QFile::exists(data + u"/dialects/arabic_dialects.txt"_s))
        QSKIP(qPrintable(u"the dialect sources are not at hand in "_s + data + u" (set KALIMORA_DATA)"_s));
    const QSet<QString> dialect = dialectWords(data);
    QStringList unknown;
    for (const QString &word : std::as_const(refused)) {
        if (!dialect.contains(word))
            unknown.append(word);
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.mid(0, 20).join(u' ')));
}

void tst_Frequencies::usesWithTheArticle_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("word");
    QTest::addColumn<uint>("count");
    QTest::addColumn<uint>("uses");
    const QByteArray bare = str(u"دنيا").toUtf8(), definite = str(u"الدنيا").toUtf8();
    // The uses of the bare form are 3 + 7 = 10, while count stays at the 3 of the word as written.
    QTest::newRow("both forms") << bare + "\t3\n" + definite + "\t7\n" << str(u"دنيا") << 3u << 10u;
    QTest::newRow("only with the article") << definite + "\t7\n" << str(u"دنيا") << 0u << 7u;
    QTest::newRow("only bare") << bare + "\t3\n" << str(u"دنيا") << 3u << 3u;
    QTest::newRow("neither") << str(u"سلام").toUtf8() + "\t5\n" << str(u"دنيا") << 0u << 0u;
    // The sum goes one way only: asked for the form with the article, the table gives its own 7
    // and does not add the 3 of the bare form.
    QTest::newRow("the definite form asked itself") << bare + "\t3\n" + definite + "\t7\n"
                                                    << str(u"الدنيا") << 7u << 7u;
    QTest::newRow("huge counts do not wrap")
        << bare + "\t4294967295\n" + definite + "\t4294967295\n"
        << str(u"دنيا") << std::numeric_limits<uint>::max() << std::numeric_limits<uint>::max();
    // An empty word must not be taken for a noun whose form with the article is the article alone.
    QTest::newRow("empty word") << definite + "\t7\n" << QString() << 0u << 0u;
    QTest::newRow("a word too long for the table") << definite + "\t7\n"
                                                   << QString(4096, QChar(0x0633)) << 0u << 0u;
}

void tst_Frequencies::usesWithTheArticle()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, word);
    QFETCH(uint, count);
    QFETCH(uint, uses);
    const Frequencies table = Frequencies::fromText(content);
    QCOMPARE(table.count(word), count);
    QCOMPARE(table.uses(word), uses);
}

// A noun the subtitles write mostly with the article outranks a word counted more often bare,
// yet Space never puts in a word that the table lacks as it stands.
void tst_Frequencies::rankingWeighsTheArticle()
{
    const Frequencies table = Frequencies::fromText(str(u"ثم\t900\nالثوم\t50000\n").toUtf8());
    const QList<Candidate> pool{{str(u"ثم"), 10}, {str(u"ثوم"), 10}};
    const QList<Candidate> ranking = ranked(pool, Lexicon{{}, &table, {}});
    QCOMPARE(ranking.size(), 2);
    QCOMPARE(ranking[0].word, str(u"ثوم"));
    QCOMPARE(ranking[0].count, 50000u);
    QCOMPARE(ranking[1].count, 900u);

    const Advice alone = decide(str(u"تهوم"), false, {ranking[0]}, &table);
    QCOMPARE(alone.ours.size(), 1);
    QVERIFY(!alone.replaceOnSpace);
    const Advice bare = decide(str(u"تهم"), false, {ranking[1]}, &table);
    QVERIFY(bare.replaceOnSpace);
}

// No application object is created, so a test added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(tst_Frequencies)
#include "tst_frequencies.moc"
