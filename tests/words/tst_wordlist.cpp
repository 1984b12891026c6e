#include "wordlist.h"
#include "words/advice.h"
#include "words/candidates.h"
#include "words/dictionary.h"
#include "words/frequencies.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <cstdio>

using namespace words;

namespace {

qsizetype rankOf(const QStringList &proposals, const QStringList &meant)
{
    for (qsizetype i = 0; i < proposals.size(); ++i) {
        if (meant.contains(withoutMarks(proposals[i])))
            return i;
    }
    return -1;
}

struct Figures
{
    int spellings = 0;
    int first = 0;
    int topThree = 0;
    int list = 0; // among the five the list of proposals shows
    int menu = 0; // among the seven of the menu

    void count(qsizetype rank)
    {
        ++spellings;
        first += rank == 0;
        topThree += rank >= 0 && rank < 3;
        list += rank >= 0 && rank < 5;
        menu += rank >= 0 && rank < MenuProposals;
    }
    double percent(int n) const { return spellings ? 100.0 * n / spellings : 0; }
};

void printRow(const QByteArray &name, const Figures &f)
{
    std::printf("%-66s %6.1f%% %6.1f%% %6.1f%% %6.1f%%\n", name.constData(), f.percent(f.first),
                f.percent(f.topThree), f.percent(f.list), f.percent(f.menu));
}

} // namespace

class tst_WordList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void wellFormed();
    void everyWordIsKnown();
    void rankings();

private:
    QList<Spelling> m_list;
    std::unique_ptr<Dictionary> m_dictionary;
    std::unique_ptr<Frequencies> m_frequencies;
};

void tst_WordList::initTestCase()
{
    m_list = readWordList(QStringLiteral(WORDLIST));
    m_dictionary = std::make_unique<Dictionary>(dictionaryFolder());
    QVERIFY(m_dictionary->isAvailable());
    m_frequencies = std::make_unique<Frequencies>(frequenciesFile());
    QVERIFY2(!m_frequencies->isEmpty(), qPrintable(frequenciesFile()));
}

void tst_WordList::wellFormed()
{
    QHash<QString, int> spellingsOf;
    QSet<QString> latins;
    for (const Spelling &spelling : std::as_const(m_list)) {
        QVERIFY2(!spelling.latin.isEmpty() && !spelling.meant.isEmpty(), qPrintable(spelling.latin));
        QVERIFY2(!spelling.meant.contains(QString()), qPrintable(spelling.latin));
        QVERIFY2(!latins.contains(spelling.latin), qPrintable(spelling.latin + QStringLiteral(" twice")));
        latins.insert(spelling.latin);
        ++spellingsOf[spelling.meant.front()];
    }
    QVERIFY(spellingsOf.size() >= 300);
    for (auto it = spellingsOf.cbegin(); it != spellingsOf.cend(); ++it)
        QVERIFY2(it.value() <= 3, qPrintable(it.key()));
}

void tst_WordList::everyWordIsKnown()
{
    QStringList unknown;
    for (const Spelling &spelling : std::as_const(m_list)) {
        for (const QString &word : spelling.meant) {
            if (!m_dictionary->accepts(word))
                unknown.append(word);
        }
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u' ')));
}

// Each spelling typed through the filter, and where the word meant comes among the proposals the
// person would see: none for a form the dictionary accepts, except by the new ranking when a
// candidate is far more frequent. Hunspell's own proposals take tens of milliseconds a word: its
// own ranking is measured on every fourth spelling by default (KALIMORA_WORDLIST_STRIDE=1
// measures all), and after ours they are asked for only where ours leave room in the menu.
void tst_WordList::rankings()
{
    const int stride = qMax(1, qEnvironmentVariableIntValue("KALIMORA_WORDLIST_STRIDE") ?: 4);
    const Accepts accepts = [this](QStringView word) { return m_dictionary->accepts(word); };
    Figures hunspellSample, todaySample, newSample, today, ranked;
    int alreadyRight = 0, misspelt = 0, replaced = 0, replacedRight = 0, acceptedButWrong = 0, rescued = 0;
    int index = 0;
    for (const Spelling &spelling : std::as_const(m_list)) {
        const QString typed = withoutMarks(typedThroughFilter(spelling.latin));
        if (spelling.meant.contains(typed)) {
            ++alreadyRight; // nothing to propose: the filter gave the word
            continue;
        }
        const bool sampled = index++ % stride == 0;
        const bool known = m_dictionary->accepts(typed);
        // Today's: the rules alone, cheapest first, and only for a word the dictionary rejects.
        const QList<Candidate> rules = known ? QList<Candidate>() : candidates(typed, accepts, MenuProposals);
        const Advice table = rank(typed, Lexicon{accepts, m_frequencies.get(), {}});
        QStringList hunspells;
        if (!known && (sampled || rules.size() < MenuProposals || table.ours.size() < MenuProposals))
            hunspells = m_dictionary->suggestions(typed);

        const qsizetype todayRank = rankOf(merged(typed, rules, hunspells), spelling.meant);
        const Advice advice = present(table, hunspells);
        const qsizetype newRank = rankOf(advice.proposals, spelling.meant);
        today.count(todayRank);
        ranked.count(newRank);
        if (sampled) {
            hunspellSample.count(known ? -1 : rankOf(hunspells, spelling.meant));
            todaySample.count(todayRank);
            newSample.count(newRank);
        }
        if (known) {
            ++acceptedButWrong;
            rescued += newRank == 0;
        } else {
            ++misspelt;
            if (advice.replaceOnSpace) {
                ++replaced;
                replacedRight += newRank == 0;
            }
        }
    }
    std::printf(
        "Word list: %d spellings, %d already right after the filter; %d rejected by the dictionary as "
        "typed, %d accepted but not the word meant.\n",
        ranked.spellings + alreadyRight, alreadyRight, misspelt, acceptedButWrong);
    std::printf("%-66s %7s %7s %7s %7s\n", "ranking", "first", "top 3", "list 5", "menu 7");
    const QByteArray sample = QByteArray::number(hunspellSample.spellings) + " spellings)";
    const QByteArray all = QByteArray::number(ranked.spellings) + " spellings)";
    printRow("Hunspell's own (" + sample, hunspellSample);
    printRow("rules only, no table (today's), then Hunspell's (" + sample, todaySample);
    printRow("new: rules and table, then Hunspell's (" + sample, newSample);
    printRow("rules only, no table (today's), then Hunspell's (" + all, today);
    printRow("new: rules and table, then Hunspell's (" + all, ranked);
    std::printf("Accepted but not meant: the word meant first for %d of %d.\n", rescued, acceptedButWrong);
    std::printf("Replaced on Space: %d of %d misspelt words (%.1f%%), %d right (%.1f%%).\n", replaced,
                misspelt, misspelt ? 100.0 * replaced / misspelt : 0.0, replacedRight,
                replaced ? 100.0 * replacedRight / replaced : 0.0);

    QVERIFY(todaySample.first > hunspellSample.first);
    QVERIFY(ranked.first > today.first);
    QVERIFY(ranked.topThree > today.topThree);
    QVERIFY(ranked.menu > today.menu);
    QVERIFY(rescued > 0);
    // The margin for replacing on Space is chosen for this: a replacement must be right.
    QVERIFY(replaced > 0);
    QVERIFY2(replacedRight >= 0.97 * replaced, qPrintable(QString::number(replacedRight)));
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
