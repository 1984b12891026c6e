#include "spellerprobe.h"
#include "words/speller.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTest>

#include "needsdictionary.h"

#include <cstdio>

using namespace words;
using namespace Qt::StringLiterals;

namespace {

QString str(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Runs the tool on `input` and gives its lines of output.
QList<QByteArray> propose(const QByteArray &input, const QStringList &arguments = {})
{
    QProcess tool;
    tool.start(QStringLiteral(PROPOSE), arguments);
    if (!tool.waitForStarted(30000))
        return {};
    tool.write(input);
    tool.closeWriteChannel();
    tool.waitForFinished(600000);
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    QList<QByteArray> lines = tool.readAllStandardOutput().split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class tst_Propose : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void lines_data();
    void lines();
    void theWordMeant_data();
    void theWordMeant();
    void asTheMenuShows();

private:
    std::unique_ptr<Speller> m_speller;
};

void tst_Propose::initTestCase()
{
    m_speller = std::make_unique<Speller>();
    m_speller->load(std::make_shared<const Dictionary>(dictionaryFolder()),
                    std::make_shared<const Frequencies>(frequenciesFile()),
                    std::make_shared<const Pairs>(pairsFile()));
    QCOMPARE(m_speller->state(), Speller::State::Ready);
}

void tst_Propose::lines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("letters"); // empty: a bad line, answered by an empty line
    QTest::addColumn<QString>("first");   // the first proposal; empty: none
    QTest::newRow("kitab") << "kitab\t"_ba << str(u"كإتاب") << str(u"كتاب");
    QTest::newRow("no tab at all") << "salam"_ba << str(u"سالام") << str(u"سلام");
    QTest::newRow("chat digits") << "3arabi\t"_ba << str(u"3ارابإ") << str(u"عربي");
    QTest::newRow("sa3a") << "sa3a\t"_ba << str(u"سا3ا") << str(u"ساعة");
    QTest::newRow("the apostrophe step") << "s'ams\t"_ba << str(u"شامس") << str(u"شمس");
    QTest::newRow("words before") << "kitab\t" + str(u"هذا").toUtf8() << str(u"كإتاب") << str(u"كتاب");
    QTest::newRow("a known word") << "min\t"_ba << str(u"مإن") << str(u"من");
    QTest::newRow("a number") << "2024\t"_ba << u"2024"_s << QString();
    QTest::newRow("Windows line end") << "kitab\t\r"_ba << str(u"كإتاب") << str(u"كتاب");
    QTest::newRow("empty line") << QByteArray() << QString() << QString();
    QTest::newRow("a tab alone") << "\t"_ba << QString() << QString();
    QTest::newRow("two words") << "hello world\t"_ba << QString() << QString();
    QTest::newRow("three fields") << "kitab\tx\ty"_ba << QString() << QString();
    QTest::newRow("not UTF-8") << "\xff\xfe\t"_ba << QString() << QString();
    QTest::newRow("Arabic for the Latin") << str(u"كتاب\t").toUtf8() << QString() << QString();
    QTest::newRow("a control character") << "ki\x01tab\t"_ba << QString() << QString();
    QTest::newRow("100,000 letters") << QByteArray(100000, 'a') + '\t' << QString() << QString();
    QTest::newRow("an apostrophe alone") << "'\t"_ba << QString() << QString();
}

// Every line in gets its line out, a bad one an empty line, and the tool goes on after it: the
// rows run as one input, each row's line between two good ones.
void tst_Propose::lines()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, letters);
    QFETCH(QString, first);
    const QList<QByteArray> out = propose("salam\t\n" + line + "\nkitab\t\n", {u"--ours-only"_s});
    QCOMPARE(out.size(), 3);
    QCOMPARE(out[0].split('\t').value(1), str(u"سلام").toUtf8());
    QCOMPARE(out[2].split('\t').value(1), str(u"كتاب").toUtf8());
    if (letters.isEmpty()) {
        QCOMPARE(out[1], QByteArray());
        return;
    }
    const QStringList fields = QString::fromUtf8(out[1]).split(u'\t');
    QCOMPARE(fields.value(0), letters);
    QCOMPARE(fields.value(1), first);
    QStringList proposals = fields.mid(1);
    proposals.removeAll(QString()); // a word with no proposal ends on its tab
    QVERIFY(proposals.size() <= MenuProposals);
    QCOMPARE(QSet<QString>(proposals.begin(), proposals.end()).size(), proposals.size());
}

void tst_Propose::theWordMeant_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("meant");
    QTest::addColumn<int>("within");    // the word meant is among this many first proposals
    QTest::addColumn<QString>("after"); // a word that must come after it, if any
    // The article as one letter, and a dialect word whose count the texts give its ه spelling.
    QTest::newRow("l3icha") << "l3icha\t"_ba << str(u"العيشة") << 5 << QString();
    QTest::newRow("ljism") << "ljism\t"_ba << str(u"الجسم") << 1 << QString();
    QTest::newRow("lmohim") << "lmohim\t"_ba << str(u"المهم") << 1 << QString();
    QTest::newRow("8adar") << "8adar\t"_ba << str(u"قادر") << 5 << str(u"غادر");
    // The name of God with one l.
    QTest::newRow("alah") << "alah\t"_ba << str(u"الله") << 1 << QString();
    QTest::newRow("walah") << "walah\t"_ba << str(u"والله") << 1 << QString();
    QTest::newRow("inchalah") << "inchalah\t"_ba << str(u"انشالله") << 1 << QString();
    // Dialect words that the dictionary lacks.
    QTest::newRow("meshta2lak") << "meshta2lak\t"_ba << str(u"مشتاقلك") << 1 << QString();
    QTest::newRow("hadol") << "hadol\t"_ba << str(u"هدول") << 1 << QString();
    QTest::newRow("3ashan") << "3ashan\t"_ba << str(u"عشان") << 1 << QString();
    QTest::newRow("heek") << "heek\t"_ba << str(u"هيك") << 5 << QString();
}

// With the committed tables and the dictionary, as the list shows them while typing.
void tst_Propose::theWordMeant()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, meant);
    QFETCH(int, within);
    QFETCH(QString, after);
    const QList<QByteArray> out = propose(line + '\n', {u"--ours-only"_s});
    QCOMPARE(out.size(), 1);
    const QStringList proposals = QString::fromUtf8(out[0]).split(u'\t').mid(1);
    const qsizetype rank = proposals.indexOf(meant);
    QVERIFY2(rank >= 0 && rank < within, qPrintable(proposals.join(u' ')));
    if (!after.isEmpty()) {
        const qsizetype other = proposals.indexOf(after);
        QVERIFY2(other < 0 || other > rank, qPrintable(proposals.join(u' ')));
    }
}

// The same order as the speller gives the window's list and menu, for a person who has chosen
// nothing yet: ours alone, and after Hunspell's own have come.
void tst_Propose::asTheMenuShows()
{
    const QList<QByteArray> latins{"kitab", "marhaba", "3arabi",  "sa3a",
                                   "baad",  "hada",    "madrasa", "shukran"};
    QByteArray input;
    for (const QByteArray &latin : latins)
        input += latin + '\t' + str(u"في").toUtf8() + '\n';
    const QList<QByteArray> ours = propose(input, {u"--ours-only"_s});
    const QList<QByteArray> full = propose(input);
    QCOMPARE(ours.size(), latins.size());
    QCOMPARE(full.size(), latins.size());
    for (qsizetype i = 0; i < latins.size(); ++i) {
        const QStringList fields = QString::fromUtf8(ours[i]).split(u'\t');
        const QString letters = fields.value(0);
        // The worker may hold the dictionary (Hunspell's own for the word before): asked again
        // until it answers, from what it kept.
        std::optional<Advice> advice;
        QTRY_VERIFY_WITH_TIMEOUT((advice = m_speller->adviceNow(letters, str(u"في"))).has_value(), 30000);
        QCOMPARE(fields.mid(1).join(u'\t'), advice->proposals.join(u'\t'));
        if (!advice->known && advice->ours.size() < MenuProposals) {
            SpellerProbe::prepare(*m_speller, letters);
            QTRY_VERIFY_WITH_TIMEOUT(SpellerProbe::isPrepared(*m_speller, letters), 30000);
        }
        std::optional<Advice> menu;
        QTRY_VERIFY_WITH_TIMEOUT((menu = m_speller->adviceNow(letters, str(u"في"))).has_value(), 30000);
        QCOMPARE(QString::fromUtf8(full[i]).split(u'\t').mid(1).join(u'\t'), menu->proposals.join(u'\t'));
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (support::dictionaryMissing())
        return support::Skipped;
    tst_Propose test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_propose.moc"
