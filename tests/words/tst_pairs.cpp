#include "words/pairs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace words;
using namespace Qt::StringLiterals;

namespace {

QString str(const char16_t *text)
{
    return QString::fromUtf16(text);
}

QByteArray utf8(const char16_t *text)
{
    return QString::fromUtf16(text).toUtf8();
}

QString written(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath(u"pairs.tsv"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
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
    void fileFromEnvironment();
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
    const QByteArray broken = fi + "\n" + fi + "\t" + beit + "\n" + fi + "\t\t5\n\t" + beit + "\t5\n" + fi
                              + " " + beit + "\t5\n" + fi + "\t" + beit + "\tx\n" + fi + "\t" + beit + "\t0\n"
                              + fi + "\t" + beit + "\t-1\n" + fi + "\t" + beit + "\t5\t6\n" + fi
                              + "\tkitab\t5\n" + utf8(u"فِي") + "\t" + beit + "\t5\n"
                              + QByteArray("\xff\xfe\t") + beit + "\t5\n" + shu + "\t" + fi + "\t3\n";
    QTest::newRow("broken lines skipped") << broken << str(u"شو") << str(u"في") << 3u << 3u << 1;
    QTest::newRow("broken lines, the pair of none") << broken << str(u"في") << str(u"البيت") << 0u << 0u << 1;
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

void tst_Pairs::fileFromEnvironment()
{
    const QByteArray saved = qgetenv("KALIMORA_PAIRS");
    const auto restore = qScopeGuard([&] { qputenv("KALIMORA_PAIRS", saved); });
    qputenv("KALIMORA_PAIRS", "/opt/pairs.tsv");
    QCOMPARE(pairsFile(), u"/opt/pairs.tsv"_s);
    // Without it, and without an installed copy beside the program, the build tree's.
    qputenv("KALIMORA_PAIRS", "");
    QCOMPARE(pairsFile(), QStringLiteral(PAIRS));
}

QTEST_APPLESS_MAIN(tst_Pairs)
#include "tst_pairs.moc"
