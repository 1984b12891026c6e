#include "wordlist.h"
#include "words/candidates.h"
#include "words/dictionary.h"

#include <QSet>
#include <QTest>

#include <cstdio>

using namespace words;

namespace {

qsizetype rankOf(const QStringList &proposals, const QString &word)
{
    for (qsizetype i = 0; i < proposals.size(); ++i) {
        if (withoutMarks(proposals[i]) == word)
            return i;
    }
    return -1;
}

struct Figures
{
    int spellings = 0;
    int first = 0;
    int topThree = 0;
    int anywhere = 0;

    void count(qsizetype rank)
    {
        ++spellings;
        first += rank == 0;
        topThree += rank >= 0 && rank < 3;
        anywhere += rank >= 0;
    }
    double percent(int n) const { return spellings ? 100.0 * n / spellings : 0; }
};

} // namespace

class tst_WordList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void wellFormed();
    void everyWordIsKnown();
    void oursRankBetterThanHunspells();

private:
    QList<Spelling> m_list;
    std::unique_ptr<Dictionary> m_dictionary;
};

void tst_WordList::initTestCase()
{
    m_list = readWordList(QStringLiteral(WORDLIST));
    m_dictionary = std::make_unique<Dictionary>(dictionaryFolder());
    QVERIFY(m_dictionary->isAvailable());
}

void tst_WordList::wellFormed()
{
    QHash<QString, int> spellingsOf;
    QSet<QString> latins;
    for (const Spelling &spelling : std::as_const(m_list)) {
        QVERIFY2(!spelling.latin.isEmpty() && !spelling.arabic.isEmpty(), qPrintable(spelling.latin));
        QVERIFY2(!latins.contains(spelling.latin), qPrintable(spelling.latin + QStringLiteral(" twice")));
        latins.insert(spelling.latin);
        ++spellingsOf[spelling.arabic];
    }
    QVERIFY(spellingsOf.size() >= 300);
    for (auto it = spellingsOf.cbegin(); it != spellingsOf.cend(); ++it)
        QVERIFY2(it.value() <= 3, qPrintable(it.key()));
}

void tst_WordList::everyWordIsKnown()
{
    QStringList unknown;
    for (const Spelling &spelling : std::as_const(m_list)) {
        if (!m_dictionary->accepts(spelling.arabic))
            unknown.append(spelling.arabic);
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u' ')));
}

// Hunspell's own proposals take tens of milliseconds a word; by default every fourth spelling is
// compared with them (KALIMORA_WORDLIST_STRIDE=1 compares all), while ours are counted on all.
void tst_WordList::oursRankBetterThanHunspells()
{
    const int stride = qMax(1, qEnvironmentVariableIntValue("KALIMORA_WORDLIST_STRIDE") ?: 4);
    const Accepts accepts = [this](QStringView word) { return m_dictionary->accepts(word); };
    Figures oursAll, ours, hunspells;
    int alreadyRight = 0;
    int index = 0;
    for (const Spelling &spelling : std::as_const(m_list)) {
        const QString typed = typedThroughFilter(spelling.latin);
        if (withoutMarks(typed) == spelling.arabic) {
            ++alreadyRight; // nothing to propose: the filter gave the word
            continue;
        }
        const QList<Candidate> found = candidates(typed, accepts);
        const bool compared = index++ % stride == 0;
        const QStringList hunspell = compared ? m_dictionary->suggestions(typed) : QStringList();
        const qsizetype rank = rankOf(merged(typed, found, hunspell, 1000), spelling.arabic);
        oursAll.count(rank);
        if (compared) {
            ours.count(rank);
            hunspells.count(rankOf(hunspell, spelling.arabic));
        }
    }
    std::printf("Word list: %d spellings, %d already right after the filter.\n",
                oursAll.spellings + alreadyRight, alreadyRight);
    std::printf("%-36s %8s %8s %8s\n", "ranking", "first", "top 3", "anywhere");
    const auto row = [](const char *name, const Figures &f) {
        std::printf("%-36s %7.1f%% %7.1f%% %7.1f%%\n", name, f.percent(f.first), f.percent(f.topThree),
                    f.percent(f.anywhere));
    };
    const QByteArray sample = QByteArray::number(ours.spellings) + " spellings";
    row((QByteArray("Hunspell's own (") + sample + ")").constData(), hunspells);
    row((QByteArray("ours (the same ") + sample + ")").constData(), ours);
    row((QByteArray("ours (all ") + QByteArray::number(oursAll.spellings) + " spellings)").constData(),
        oursAll);
    QVERIFY(ours.first > hunspells.first);
    QVERIFY(ours.topThree > hunspells.topThree);
    QVERIFY(ours.anywhere > hunspells.anywhere);
}

int main(int argc, char **argv)
{
    if (!Dictionary(dictionaryFolder()).isAvailable()) {
        std::printf("SKIP: no Arabic Hunspell dictionary in %s (Debian package hunspell-ar)\n",
                    qPrintable(dictionaryFolder()));
        return 77;
    }
    tst_WordList test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wordlist.moc"
