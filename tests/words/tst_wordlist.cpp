#include "wordlist.h"
#include "words/advice.h"
#include "words/candidates.h"
#include "words/dictionary.h"
#include "words/frequencies.h"
#include "words/pairs.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTest>

#include "needsdictionary.h"

#include <cstdio>

using namespace words;

namespace {

// Gives the place, from 0, of the first proposal that is one of the words meant, or -1 if none is.
// Marks are stripped from the proposals only, so the words meant have to be written without them.
qsizetype rankOf(const QStringList &proposals, const QStringList &meant)
{
    for (qsizetype i = 0; i < proposals.size(); ++i) {
        if (meant.contains(withoutMarks(proposals[i])))
            return i;
    }
    return -1;
}

// The tallies are cumulative: a word in place 0 counts in all four, one in place 4 only in list
// and menu, and one not found (-1) only in the number of spellings.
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
    // With nothing counted the result is 0, which avoids a division by zero.
    double percent(int n) const { return spellings ? 100.0 * n / spellings : 0; }
};

// One word of running text: the Latin as typed, the word meant, and the words before it in
// Arabic letters as the text area would hold them.
struct Token
{
    QString latin;
    QString meant;
    QString before;
};

bool isChatLatin(QStringView latin)
{
    for (QChar c : latin) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'\''
              || u == u'$'))
            return false;
    }
    return !latin.isEmpty();
}

bool isArabicWord(QStringView word)
{
    for (QChar c : word) {
        if (!isArabicLetter(c) && !isMark(c))
            return false;
    }
    return !word.isEmpty();
}

// The words of Arabic language of a NArabizi part (CoNLL-U): the Latin form (column 2), the
// Arabic form (column 4), and the Arabic forms before it in its sentence. Multi-word tokens are
// read as their words.
QList<Token> readNArabizi(const QString &path)
{
    QList<Token> tokens;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return tokens;
    QString before;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty()) {
            before.clear();
            continue;
        }
        if (line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 10 || fields[0].contains(u'-') || fields[0].contains(u'.'))
            continue;
        const QString arabic = withoutMarks(fields[3]);
        if (fields.back().contains(QStringLiteral("lang=ar")) && isChatLatin(fields[1])
            && isArabicWord(arabic))
            tokens.append({fields[1], arabic, before});
        if (isArabicWord(arabic))
            before += (before.isEmpty() ? QString() : QStringLiteral(" ")) + arabic;
        else
            before.clear(); // a word of French or a sign: what follows starts afresh
    }
    return tokens;
}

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
    void todayAndNew();

private:
    QList<Spelling> m_list;
    // Pointers, because both are built in initTestCase and not with the test object. Qt Test runs
    // no further test if that function fails, so the others need not check for null.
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
        // A null QString equals an empty one, so this finds any empty word among those meant.
        QVERIFY2(!spelling.meant.contains(QString()), qPrintable(spelling.latin));
        QVERIFY2(!latins.contains(spelling.latin), qPrintable(spelling.latin + QStringLiteral(" twice")));
        latins.insert(spelling.latin);
        // Counted under the first word meant, which stands for the whole entry even where several
        // words are right.
        ++spellingsOf[spelling.meant.front()];
    }
    QVERIFY(spellingsOf.size() >= 300);
    // At most three spellings for a word, so that no single word weighs too much in the
    // percentages.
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

namespace {

// Where the word meant comes for each spelling, as the list and the menu order it before
// Hunspell's own are added: 0 when the filter gave it already, -1 when not among the proposals.
Figures figuresOf(const QList<Token> &tokens, const Lexicon &lexicon, int *known = nullptr)
{
    Figures figures;
    for (const Token &token : tokens) {
        const QString typed = withoutMarks(typedThroughFilter(token.latin));
        if (known)
            *known += lexicon.isWord(token.meant);
        if (typed == token.meant) {
            figures.count(0);
            continue;
        }
        const Advice advice = advise(typed, token.before, lexicon);
        figures.count(rankOf(advice.proposals, {token.meant}));
    }
    return figures;
}

void printSet(const char *set, const char *ranking, const Figures &f, int known)
{
    std::printf("%-26s %-44s %6d %6.1f%% %6.1f%% %6.1f%% %6.1f%%\n", set, ranking, f.spellings,
                f.percent(f.first), f.percent(f.list), f.percent(f.menu), f.percent(known));
}

} // namespace

// Today's ranking (the rules of Rules, the word counts) and the new one (with the regional
// spellings and the counts of the word before), side by side on our own list and on running
// text: the NArabizi dev part (Algerian, $KALIMORA_NARABIZI names another part, the train part
// for tuning). Ours only, as the list shows while typing; Hunspell's own come after a pause.
void tst_WordList::todayAndNew()
{
    const Pairs pairs(pairsFile());
    const Accepts accepts = [this](QStringView word) { return m_dictionary->accepts(word); };
    const Lexicon today{accepts, m_frequencies.get(), nullptr, false};
    const Lexicon renewed{accepts, m_frequencies.get(), &pairs, true};

    QList<Token> list;
    for (const Spelling &spelling : std::as_const(m_list)) {
        for (const QString &meant : spelling.meant)
            list.append({spelling.latin, meant, {}});
    }
    // A spelling with two words equally right counts once, for the better of them.
    const auto listFigures = [this](const Lexicon &lexicon) {
        Figures figures;
        for (const Spelling &spelling : std::as_const(m_list)) {
            const QString typed = withoutMarks(typedThroughFilter(spelling.latin));
            if (spelling.meant.contains(typed)) {
                figures.count(0);
                continue;
            }
            figures.count(rankOf(advise(typed, {}, lexicon).proposals, spelling.meant));
        }
        return figures;
    };
    const QString textPath = qEnvironmentVariable("KALIMORA_NARABIZI", QStringLiteral(NARABIZI_DEV));
    const QList<Token> text = readNArabizi(textPath);

    std::printf("Pairs of words: %lld from %s\n", qlonglong(pairs.size()), qPrintable(pairsFile()));
    std::printf("%-26s %-44s %6s %7s %7s %7s %7s\n", "set", "ranking", "words", "first", "list 5", "menu 7",
                "known");
    const Figures listToday = listFigures(today);
    const Figures listNew = listFigures(renewed);
    printSet("our list", "today's: rules, word counts", listToday, m_list.size());
    printSet("our list", "new: regional spellings, words before", listNew, m_list.size());
    if (text.isEmpty()) {
        std::printf("No running text in %s: only our list measured.\n", qPrintable(textPath));
    } else {
        int knownToday = 0, knownNew = 0;
        const Figures textToday = figuresOf(text, today, &knownToday);
        const Figures textNew = figuresOf(text, renewed, &knownNew);
        const QByteArray name = "NArabizi " + QFileInfo(textPath).baseName().section(u'_', 0, 0).toUtf8();
        printSet(name.constData(), "today's: rules, word counts", textToday, knownToday);
        printSet(name.constData(), "new: regional spellings, words before", textNew, knownNew);
    }
    // The new ranking must not cost our own list more than a point.
    QVERIFY2(listNew.first >= listToday.first - listToday.spellings / 100,
             qPrintable(QString::number(listNew.first)));
}

int main(int argc, char **argv)
{
    if (support::dictionaryMissing())
        return support::Skipped;
    tst_WordList test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wordlist.moc"
