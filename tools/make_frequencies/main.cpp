// Makes the program's two tables of Arabic words from the raw data sets (res/words/README.md says
// where each comes from and why the rules below are what they are):
// - the word counts: the words of FrequencyWords' subtitle list that the Arabic dictionary
//   accepts, as they always were, and the dialect words of the dialect word list and of running
//   dialect texts that pass the thresholds below, every count on the subtitles' scale;
// - the pairs of neighbouring words counted in the running dialect texts, rare pairs pruned.
//
// Usage: make_frequencies <data folder> <word table> <pair table> [<dictionary folder>]
// The data folder holds frequencywords/, dialects/, shami/, saidi/ and narabizi/ as
// ../shared/data does. Exit status 1 when a source or the dictionary cannot be read.

#include "words/candidates.h"
#include "words/dictionary.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Subtitles are full of oaths, insults and slurs translated from films, and dialect texts have
// their own: counted as they stand, they would push such words up as proposals for innocent
// spellings. They get no count and no pair: where their letters are the best match they are
// still proposed, as Hunspell alone would propose them, but never for their frequency, and never
// put in by Space on its own. Words with an everyday sense beside the vulgar one (rear, rod,
// curse, donkey, dirty) keep their count. Harakat stripped; each dialect form with the spellings
// chat uses for it (ة or ه, with the article or not).
// clang-format off
const char16_t *const Offensive[] = {
    u"اللعنة", u"اللعنه", u"اللعين", u"اللعينة", u"اللعينه", u"لعين", u"لعينة", u"لعينه", u"الملعون",
    u"ملعون", u"ملعونة", u"الملاعين", u"ملاعين", u"تبا", u"سحقا",
    u"عاهرة", u"العاهرة", u"عاهره", u"العاهره", u"عاهر", u"العاهر", u"عاهرات", u"العاهرات",
    u"مومس", u"داعر", u"الداعر",
    u"وغد", u"الوغد", u"أوغاد", u"الأوغاد", u"حقير", u"الحقير", u"حقيرة", u"الحقيرة", u"سافل", u"السافل",
    u"سافلة", u"حثالة", u"الحثالة", u"نذل", u"النذل",
    u"زنجي", u"الزنجي", u"زنوج", u"الزنوج", u"مؤخرتك", u"مؤخرتي", u"قضيبك", u"قضيبي",
    // Dialect forms: Egyptian, Levantine, Gulf and Maghrebi.
    u"شرموطة", u"شرموطه", u"الشرموطة", u"الشرموطه", u"شراميط", u"الشراميط",
    u"متناك", u"متناكة", u"متناكه", u"المتناك", u"عرص", u"العرص", u"معرص", u"المعرص", u"معرصين",
    u"قحبة", u"قحبه", u"القحبة", u"القحبه", u"قحاب", u"كحبة", u"كحبه",
    u"منيوك", u"منيوكة", u"منيوكه", u"نيك", u"انيك", u"ينيك", u"نايك", u"نيكك",
    u"كس", u"كسك", u"كسمك", u"كسامك", u"كسختك", u"كسم", u"زب", u"زبي", u"زبك", u"طيز", u"طيزك", u"طيزي",
    u"يلعن", u"يلعنك", u"يلعنه", u"يلعنو", u"يلعنها", u"يلعنكم", u"خرا", u"الخرا", u"ترمة", u"ترمه",
};
// clang-format on

// The letters a dialect word may have: the 28 letters, hamza and its seats, teh marbuta and alef
// maksura. Persian and Urdu letters (چ ک ی) turn up in tweets and in the Upper-Egyptian novels'
// spelling, but the filter and the keys never type them.
bool plainLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0621 && u <= 0x063A) || (u >= 0x0641 && u <= 0x064A);
}

// A stretched word (ياااا, هههه) or laughter is a way of writing, not a word of its own.
bool stretched(QStringView word)
{
    for (qsizetype i = 2; i < word.size(); ++i) {
        if (word[i] == word[i - 1] && word[i] == word[i - 2])
            return true;
    }
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c == u'ه' || c == u'خ'; });
}

// The shape of a dialect word: plain letters, two at least (a lone letter is mostly a cut-off
// word or a letter named), not too long, not stretched.
bool dialectShape(QStringView word)
{
    return word.size() >= 2 && word.size() <= words::LongestWord && !stretched(word)
           && std::all_of(word.begin(), word.end(), plainLetter);
}

// Chat writes a standard word with ه for a final ة, ى for a final ي (or the other way round) and a
// bare alef for a hamza on alef. Such a spelling is the standard word, not another one: it is
// left to the standard form, so that the proposals keep the standard spelling. One change at a
// time: two together reach other words (ايه, "what", would become آية, "verse").
QStringList standardForms(const QString &word)
{
    QStringList forms;
    if (word.endsWith(u'ه'))
        forms.append(word.chopped(1) + u'ة');
    if (word.endsWith(u'ى'))
        forms.append(word.chopped(1) + u'ي');
    if (word.endsWith(u'ي'))
        forms.append(word.chopped(1) + u'ى');
    // The first alef, or the first after the article or a one-letter prefix (و ف ب ل ك): لانه is
    // لأنه, وانا وأنا, بالاول بالأول.
    const auto prefixLetter = [](QChar c) { return QStringView(u"وفبلك").contains(c); };
    std::vector<qsizetype> alefs{0};
    if (word.size() > 2 && prefixLetter(word[0]))
        alefs.push_back(1);
    if (word.startsWith(QStringLiteral("ال")))
        alefs.push_back(2);
    if (word.size() > 3 && prefixLetter(word[0])
        && QStringView(word).sliced(1).startsWith(QStringLiteral("ال")))
        alefs.push_back(3);
    for (qsizetype alef : alefs) {
        if (word.size() > alef + 1 && word[alef] == u'ا') {
            for (QChar hamza : {u'أ', u'إ', u'آ'}) {
                QString form = word;
                form[alef] = hamza;
                forms.append(form);
            }
        }
    }
    return forms;
}

struct Source
{
    QString name;
    QStringList files; // in the data folder, in the order they are read
    QByteArray sha256; // of the files one after another
};

QByteArray readAll(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

// The words of running text, sentence by sentence; a word that is not one for us (digits, Latin,
// other letters) ends the run of neighbours as punctuation does.
using Sentence = std::vector<QString>;

void splitText(QStringView text, std::vector<Sentence> &sentences)
{
    const QString bare = words::withoutMarks(text);
    Sentence current;
    const auto flush = [&] {
        if (!current.empty())
            sentences.push_back(std::move(current));
        current.clear();
    };
    qsizetype i = 0;
    while (i < bare.size()) {
        const QChar c = bare[i];
        if (c == u' ' || c == u'\t') {
            ++i;
            continue;
        }
        if (!c.isLetterOrNumber()) {
            flush(); // punctuation, emoji, a line's end
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < bare.size() && bare[end].isLetterOrNumber())
            ++end;
        const QStringView token = QStringView(bare).sliced(i, end - i);
        if (token.size() <= words::LongestWord
            && std::all_of(token.begin(), token.end(), [](QChar c) { return words::isArabicLetter(c); }))
            current.push_back(token.toString());
        else
            flush();
        i = end;
    }
    flush();
}

// NArabizi's CoNLL-U: the Arabic form of each Algerian token (column 4), sentence by sentence. A
// token written as one (a multi-word token such as "l'blade") is the Arabic forms of its parts
// joined, as it is written in Arabic letters. French words, names (PROPN) and tokens without an
// Arabic form end the run of neighbours.
void splitConllu(QByteArrayView bytes, std::vector<Sentence> &sentences)
{
    Sentence current;
    const auto flush = [&] {
        if (!current.empty())
            sentences.push_back(std::move(current));
        current.clear();
    };
    struct Token
    {
        QString arabic;
        bool fits = false;
    };
    int rangeEnd = 0; // the last part of the multi-word token being read
    Token range;
    const auto tokenOf = [](const QList<QByteArrayView> &columns) {
        Token token;
        const QString arabic = words::withoutMarks(QString::fromUtf8(columns[3]));
        token.arabic = arabic;
        token.fits =
            columns[11].contains("lang=ar_dz") && columns[5] != "PROPN" && !arabic.isEmpty()
            && std::all_of(arabic.begin(), arabic.end(), [](QChar c) { return words::isArabicLetter(c); });
        return token;
    };
    // The article written apart ("el bled") is the start of the next word in Arabic letters.
    const QString article = QStringLiteral("ال");
    QString pending;
    const auto push = [&](const Token &token) {
        if (token.fits && token.arabic == article) {
            pending = article;
            return;
        }
        const QString word = pending + token.arabic;
        pending.clear();
        if (token.fits && word.size() <= words::LongestWord)
            current.push_back(word);
        else
            flush();
    };
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = bytes.sliced(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty()) {
            pending.clear();
            flush();
            continue;
        }
        if (line.startsWith('#'))
            continue;
        QList<QByteArrayView> columns;
        qsizetype from = 0;
        for (qsizetype tab; (tab = line.indexOf('\t', from)) >= 0; from = tab + 1)
            columns.append(line.sliced(from, tab - from));
        columns.append(line.sliced(from));
        if (columns.size() != 10 && columns.size() != 12)
            continue;
        if (columns.size() == 10)
            columns.resize(12); // a token without the extra columns: no language, no Arabic form
        const QByteArrayView id = columns[0];
        const qsizetype dash = id.indexOf('-');
        if (dash > 0) {
            rangeEnd = id.sliced(dash + 1).toInt();
            range = {QString(), columns[11].contains("lang=ar_dz")};
            continue;
        }
        if (id.contains('.'))
            continue; // an empty node of the enhanced graph
        const int number = id.toInt();
        const Token token = tokenOf(columns);
        if (rangeEnd > 0) {
            range.arabic += token.arabic;
            range.fits = range.fits && token.fits;
            if (number >= rangeEnd) {
                rangeEnd = 0;
                range.fits = range.fits && !range.arabic.isEmpty();
                push(range);
            }
            continue;
        }
        push(token);
    }
    flush();
}

// What each source says about a word.
struct Counts
{
    quint64 standard = 0;    // the subtitles' count
    quint64 list = 0;        // the dialect list's number
    quint64 running[3] = {}; // in the Levantine tweets, the Egyptian dialogue, the Algerian sentences
    int authors = 0;         // of the Egyptian novels whose dialogue has it
    quint64 topAuthor = 0;   // its uses in the novels of the writer who uses it most
};

enum Running { Shami, Saidi, NArabizi, RunningSources };
const char *const RunningNames[] = {"Levantine tweets (shami)", "Egyptian dialogue (saidi)",
                                    "Algerian sentences (NArabizi train)"};

struct Entry
{
    QString word;
    quint64 count = 0;
};

void sortByCount(std::vector<Entry> &table)
{
    std::sort(table.begin(), table.end(), [](const Entry &a, const Entry &b) {
        return a.count != b.count ? a.count > b.count : a.word < b.word;
    });
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// The thresholds, with their reasons in res/words/README.md.
// A word of the dialect list enters on its number alone from here: below it the list has many
// run-together phrases, stretched names and one-off spellings.
constexpr quint64 ListAlone = 20;
// Below ListAlone, a list word enters when the running texts use it this often.
constexpr quint64 ListConfirmed = 2;
// A word of the running texts that the list lacks enters when the Levantine tweets use it and the
// dialogue of novels by RunningAuthors writers or more, none of whom has half of its uses, this
// often in all: a typo does not, nor the name of a novel's hero (عاصم, 900 times in one writer's
// novels), which the tweets also have once or twice.
constexpr quint64 RunningTwoSources = 5;
constexpr int RunningAuthors = 2;
// The Algerian sentences are the only source of Maghrebi words; their Arabic forms are written by
// the treebank's annotators, so a word used in two places is taken.
constexpr quint64 NArabiziAlone = 2;
// A pair of neighbours is kept from this many occurrences: below it pairs are mostly one
// sentence's accident, and the table would be ten times larger.
constexpr quint64 PairFloor = 3;
// Dialect counts weigh a hundredth of their use against the subtitles' words. On one scale they
// would be right for a person who writes that dialect, but the program does not know whose
// dialect it is, and a dialect word one vowel away from a standard one (خل, خال; دول, دولة) then
// takes its place: on tests/data/arabic_words.tsv the word meant came first 3 points less often
// (76.4% to 73.4%), and in the menu 0.8 points less. Divided by 100, every figure of that list is
// within 0.3 points of the subtitles' table alone (res/words/README.md has the figures).
constexpr double Discount = 100;

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4 || argc > 5) {
        std::fprintf(
            stderr,
            "usage: make_frequencies <data folder> <word table> <pair table> [<dictionary folder>]\n");
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    const QString wordsOut = QString::fromLocal8Bit(argv[2]);
    const QString pairsOut = QString::fromLocal8Bit(argv[3]);
    const QString folder = argc == 5 ? QString::fromLocal8Bit(argv[4]) : words::dictionaryFolder();
    const words::Dictionary dictionary(folder);
    if (!dictionary.isAvailable()) {
        std::fprintf(stderr, "make_frequencies: no Arabic dictionary in %s\n", qPrintable(folder));
        return 1;
    }

    const auto sorted = [&](const QString &sub, const QString &pattern) {
        QStringList names = QDir(data.filePath(sub)).entryList({pattern}, QDir::Files);
        std::sort(names.begin(), names.end()); // by code unit, whatever the locale
        for (QString &name : names)
            name = sub + u'/' + name;
        return names;
    };
    std::vector<Source> sources{
        {QStringLiteral("frequencywords"), {QStringLiteral("frequencywords/ar_50k.txt")}, {}},
        {QStringLiteral("dialects"), {QStringLiteral("dialects/arabic_dialects.txt")}, {}},
        {QStringLiteral("shami"), sorted(QStringLiteral("shami"), QStringLiteral("*.txt")), {}},
        {QStringLiteral("saidi"), sorted(QStringLiteral("saidi"), QStringLiteral("*_DIALOGUE_*.tsv")), {}},
        // The train part only: the dev part measures what the tables do.
        {QStringLiteral("narabizi"), {QStringLiteral("narabizi/train_NArabizi.conllu")}, {}},
    };
    std::vector<std::vector<QByteArray>> contents(sources.size());
    for (size_t s = 0; s < sources.size(); ++s) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (sources[s].files.isEmpty()) {
            std::fprintf(stderr, "make_frequencies: no files of %s in %s\n", qPrintable(sources[s].name),
                         argv[1]);
            return 1;
        }
        for (const QString &name : std::as_const(sources[s].files)) {
            bool ok = false;
            contents[s].push_back(readAll(data.filePath(name), &ok));
            if (!ok) {
                std::fprintf(stderr, "make_frequencies: cannot read %s\n", qPrintable(data.filePath(name)));
                return 1;
            }
            hash.addData(contents[s].back());
        }
        sources[s].sha256 = hash.result().toHex();
    }

    QSet<QString> offensive;
    for (const char16_t *word : Offensive)
        offensive.insert(QString::fromUtf16(word));
    QHash<QString, Counts> counts;

    // The subtitles' list, read as it always was: "word count" lines, the dictionary's words.
    quint64 standardTotal = 0; // every count of the list, words or not: the size of its scale
    qsizetype lines = 0, refused = 0, malformed = 0;
    for (const QByteArray &whole : contents[0][0].split('\n')) {
        const QByteArrayView line = QByteArrayView(whole).trimmed();
        if (line.isEmpty())
            continue;
        ++lines;
        const qsizetype space = line.lastIndexOf(' ');
        bool ok = false;
        const quint64 count = space > 0 ? line.sliced(space + 1).toULongLong(&ok) : 0;
        const QString word = words::withoutMarks(QString::fromUtf8(line.first(qMax(space, 0))));
        if (!ok || count == 0 || word.isEmpty()) {
            ++malformed;
            continue;
        }
        standardTotal += count;
        // The program asks only about runs of Arabic letters, and a dictionary may accept a Latin
        // word or a digit.
        const bool arabic =
            std::all_of(word.begin(), word.end(), [](QChar c) { return words::isArabicLetter(c); });
        if (!arabic || word.size() > words::LongestWord || !dictionary.accepts(word)) {
            ++refused;
            continue;
        }
        counts[word].standard += count;
    }
    std::fprintf(stderr, "make_frequencies: subtitles: %lld lines, %lld malformed, %lld not accepted\n",
                 qlonglong(lines), qlonglong(malformed), qlonglong(refused));

    // The dialect list: "word number" lines, comments after '#'.
    for (const QByteArray &whole : contents[1][0].split('\n')) {
        const QByteArrayView line = QByteArrayView(whole).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype space = line.lastIndexOf(' ');
        bool ok = false;
        const quint64 count = space > 0 ? line.sliced(space + 1).toULongLong(&ok) : 0;
        const QString word = words::withoutMarks(QString::fromUtf8(line.first(qMax(space, 0))));
        if (ok && count > 0 && !word.isEmpty())
            counts[word].list = std::max(counts[word].list, count);
    }

    // The running texts.
    std::vector<Sentence> sentences[RunningSources];
    for (const QByteArray &file : contents[2]) {
        for (const QByteArray &line : file.split('\n'))
            splitText(QString::fromUtf8(line), sentences[Shami]);
    }
    // The novels' files are named SEA_Novels_<author>_<novel>_DIALOGUE_<author>.<novel>.tsv.
    QHash<QString, QHash<QString, quint64>> authorsOf; // word -> author -> uses
    for (size_t f = 0; f < contents[3].size(); ++f) {
        const QString author = sources[3].files[f].section(u'_', 2, 2);
        const size_t first = sentences[Saidi].size();
        // "line<TAB>text" under a heading row.
        for (const QByteArray &line : contents[3][f].split('\n')) {
            const qsizetype tab = line.indexOf('\t');
            if (tab >= 0 && !line.startsWith("line\t"))
                splitText(QString::fromUtf8(line.sliced(tab + 1)), sentences[Saidi]);
        }
        for (size_t i = first; i < sentences[Saidi].size(); ++i) {
            for (const QString &word : sentences[Saidi][i])
                ++authorsOf[word][author];
        }
    }
    for (auto it = authorsOf.cbegin(); it != authorsOf.cend(); ++it) {
        Counts &c = counts[it.key()];
        c.authors = int(it->size());
        for (quint64 uses : *it)
            c.topAuthor = std::max(c.topAuthor, uses);
    }
    splitConllu(contents[4][0], sentences[NArabizi]);
    quint64 tokens[RunningSources] = {};
    for (int r = 0; r < RunningSources; ++r) {
        for (const Sentence &sentence : sentences[r]) {
            for (const QString &word : sentence)
                ++counts[word].running[r];
            tokens[r] += sentence.size();
        }
        std::fprintf(stderr, "make_frequencies: %s: %zu runs, %llu words\n", RunningNames[r],
                     sentences[r].size(), static_cast<unsigned long long>(tokens[r]));
    }

    // One scale for all: how often a word comes per word of running text, in its own kind of
    // Arabic, times the size of the subtitles' list. A running text's count is scaled by its size.
    // The dialect list's numbers are no one corpus's counts (merged, capped at 250,000), so each
    // band of them (a power of two) gets the mean rate that its words have in the Levantine and
    // Egyptian texts, zeros included: what a word of that band is used, on average.
    const auto scaled = [&](quint64 count, quint64 size) {
        return size == 0 ? 0.0 : double(count) * double(standardTotal) / double(size);
    };
    const quint64 dialectTokens = tokens[Shami] + tokens[Saidi];
    std::map<int, std::pair<double, qsizetype>> bands; // band -> sum of rates, words
    const auto bandOf = [](quint64 number) { return int(std::floor(std::log2(double(number)))); };
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it->list == 0)
            continue;
        auto &band = bands[bandOf(it->list)];
        band.first += scaled(it->running[Shami] + it->running[Saidi], dialectTokens);
        ++band.second;
    }
    std::map<int, double> bandRate;
    double highest = 0; // a larger number never means a rarer word
    for (const auto &[band, sum] : bands) {
        highest = std::max(highest, sum.first / double(sum.second));
        bandRate[band] = highest;
    }
    for (const auto &[band, rate] : bandRate)
        std::fprintf(stderr, "make_frequencies: dialect list numbers %.0f to %.0f: %.1f\n", std::exp2(band),
                     std::exp2(band + 1) - 1, rate);

    // Which words enter, and with what count. The subtitles' words keep their count as it always
    // was, unless the dialect list names them: the standard proposals stay as they are measured.
    std::vector<Entry> table;
    QSet<QString> known; // the table's words and the dictionary's, for the pairs
    qsizetype standardWords = 0, fromList = 0, confirmed = 0, fromRunning = 0, fromNArabizi = 0, variants = 0;
    // The Algerian sentences are too few (some 8,000 words) for a rate of their own, where one use
    // would weigh as much as 20,000 in the subtitles: they are scaled as a part of all the running
    // texts together.
    const quint64 allTokens = tokens[Shami] + tokens[Saidi] + tokens[NArabizi];
    const auto dialectCount = [&](const Counts &c) {
        double count = c.list > 0 ? bandRate[bandOf(c.list)] : 0.0;
        count = std::max(count, scaled(c.running[Shami], tokens[Shami]));
        count = std::max(count, scaled(c.running[Saidi], tokens[Saidi]));
        return std::max(count, scaled(c.running[NArabizi], allTokens));
    };
    QHash<QString, quint64> standardCounts;
    QHash<QString, double> promoted; // standard spellings of dialect words, with their dialect count
    qsizetype promotedWords = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QString &word = it.key();
        const Counts &c = *it;
        if (offensive.contains(word))
            continue;
        // A dialect word that the subtitles also have (شو, عشان, ليش: Hunspell accepts them) counts
        // as much as its dialect use, as the other dialect words do; the other words of the
        // subtitles keep their count, which the dialogue of novels would only inflate (يا).
        if (c.standard > 0) {
            double count =
                c.list > 0 ? std::max(double(c.standard), dialectCount(c) / Discount) : double(c.standard);
            // The Maghrebi words, which the list leaves out by design, as the Algerian sentences use
            // them (واش, "what").
            if (c.running[NArabizi] >= NArabiziAlone)
                count = std::max(count, scaled(c.running[NArabizi], allTokens) / Discount);
            table.push_back({word, quint64(std::llround(count))});
            standardCounts.insert(word, table.back().count);
            known.insert(word);
            ++standardWords;
        }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QString &word = it.key();
        const Counts &c = *it;
        if (c.standard > 0 || offensive.contains(word))
            continue;
        if (!dialectShape(word) || word == QStringLiteral("ال"))
            continue;
        // The words to add are those the dictionary rejects: they were underlined and never
        // proposed. One it accepts is a word already, with the subtitles' count or none; a
        // dialect count would keep the proposals from a spelling that Hunspell accepts by chance
        // ("hada" types هادا, Levantine for "this", where هذا was meant).
        if (dictionary.accepts(word))
            continue;
        const quint64 dialectRunning = c.running[Shami] + c.running[Saidi];
        const bool both =
            c.running[Shami] > 0 && c.authors >= RunningAuthors && c.topAuthor * 2 <= c.running[Saidi];
        if (c.list >= ListAlone)
            ++fromList;
        else if (c.list > 0 && dialectRunning + c.running[NArabizi] >= ListConfirmed)
            ++confirmed;
        else if (c.list == 0 && both && dialectRunning >= RunningTwoSources)
            ++fromRunning;
        else if (c.running[NArabizi] >= NArabiziAlone)
            ++fromNArabizi;
        else
            continue;
        // A word is as common as in the kind of Arabic that uses it most: the sources overlap (the
        // dialect list was made partly from the Levantine tweets), so their counts are not added.
        double count = dialectCount(c);
        // A chat spelling of a standard word of the table is left to it (see standardForms).
        quint64 standardCount = 0;
        for (const QString &form : standardForms(word))
            standardCount = std::max(standardCount, standardCounts.value(form));
        if (standardCount > 0) {
            ++variants;
            continue;
        }
        // A dialect word written with ه for a final ة whose standard spelling the dictionary
        // accepts (عيشه, عيشة: "life") is that word, which the running texts write both ways: the
        // count goes to the standard spelling, so that the proposals keep it. Only this one change:
        // the dictionary accepts such a form because it is the same word with its usual ending,
        // where a bare alef for a hamza may reach another word.
        if (word.endsWith(u'ه')) {
            const QString standard = word.chopped(1) + u'ة';
            if (dictionary.accepts(standard)) {
                double &promotedCount = promoted[standard];
                promotedCount = std::max({promotedCount, count, dialectCount(counts.value(standard))});
                ++variants;
                continue;
            }
        }
        count /= Discount;
        table.push_back({word, std::max<quint64>(1, quint64(std::llround(count)))});
        known.insert(word);
    }
    for (auto it = promoted.cbegin(); it != promoted.cend(); ++it) {
        table.push_back({it.key(), std::max<quint64>(1, quint64(std::llround(*it / Discount)))});
        known.insert(it.key());
        ++promotedWords;
    }
    sortByCount(table);

    // The pairs: counted in all three running texts together; the counts are not scaled, since the
    // program weighs a pair against the total of its first word in the same table.
    QHash<QString, quint64> pairs;
    QHash<QString, quint64> firsts;
    QSet<QString> rejected;
    const auto isKnown = [&](const QString &word) {
        if (offensive.contains(word) || rejected.contains(word))
            return false;
        if (known.contains(word))
            return true;
        const bool accepted = dictionary.accepts(word);
        if (accepted)
            known.insert(word);
        else
            rejected.insert(word); // asked once
        return accepted;
    };
    for (const auto &runs : sentences) {
        for (const Sentence &sentence : runs) {
            for (size_t i = 1; i < sentence.size(); ++i) {
                // The word before is whatever the text holds, a chat spelling the program does not
                // propose included; the word after is one it may propose.
                if (offensive.contains(sentence[i - 1]))
                    continue;
                ++firsts[sentence[i - 1]];
                if (isKnown(sentence[i]))
                    ++pairs[sentence[i - 1] + u'\t' + sentence[i]];
            }
        }
    }
    std::vector<Entry> pairTable;
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
        if (it.value() >= PairFloor)
            pairTable.push_back({it.key(), it.value()});
    }
    sortByCount(pairTable);
    // The number of all pairs each kept first word began, pruned ones and those of words the
    // program does not propose included, so that the pruning does not make the kept pairs look
    // more likely than they are.
    QSet<QString> keptFirsts;
    for (const Entry &entry : pairTable)
        keptFirsts.insert(entry.word.first(entry.word.indexOf(u'\t')));
    std::vector<Entry> totals;
    for (const QString &first : std::as_const(keptFirsts))
        totals.push_back({first, firsts.value(first)});
    sortByCount(totals);

    QByteArray sums;
    for (const Source &source : sources)
        sums += "# source " + source.name.toUtf8() + " SHA-256 " + source.sha256 + "\n";

    QByteArray out;
    out += "# Arabic word counts: how often each word is used, standard Arabic and dialects.\n"
           "# Derived from FrequencyWords by Hermit Dave (OpenSubtitles word counts, CC BY-SA 4.0),\n"
           "# the Arabic dialect word list of moh654456/arabic-dialects-arabizi-3amiya-dictionary\n"
           "# (CC BY-SA 4.0), the NArabizi treebank's train part (CC BY-SA 4.0), the Shami corpus\n"
           "# (Apache-2.0) and the Sa'idi Egyptian Arabic corpus (MIT). This table is shared under\n"
           "# CC BY-SA 4.0 (https://creativecommons.org/licenses/by-sa/4.0/). Made by\n"
           "# tools/make_frequencies (res/words/README.md): the subtitles' words that the Arabic\n"
           "# Hunspell dictionary accepts, and dialect words past the thresholds, harakat stripped,\n"
           "# offensive words left out, every count on the subtitles' scale.\n"
           + sums + "# Format: one word a line, UTF-8, the word, a tab, its count; most frequent first.\n";
    for (const Entry &entry : table)
        out += entry.word.toUtf8() + '\t' + QByteArray::number(entry.count) + '\n';

    QByteArray pairOut;
    pairOut += "# Arabic word pairs: how often a word followed another in running dialect texts.\n"
               "# Counted in the Shami corpus (Apache-2.0), the Sa'idi Egyptian Arabic corpus (MIT)\n"
               "# and the NArabizi treebank's train part (CC BY-SA 4.0); this table is shared under\n"
               "# CC BY-SA 4.0 (https://creativecommons.org/licenses/by-sa/4.0/). Made by\n"
               "# tools/make_frequencies (res/words/README.md): words the program knows, harakat\n"
               "# stripped, offensive words left out, pairs seen fewer than 3 times left out.\n"
               + sums
               + "# Format: UTF-8, the word before, a tab, the word, a tab, the count; most frequent\n"
                 "# first. A line with no word (two tabs) gives how many pairs the word before began in\n"
                 "# all, those left out included.\n";
    for (const Entry &entry : totals)
        pairOut += entry.word.toUtf8() + "\t\t" + QByteArray::number(entry.count) + '\n';
    for (const Entry &entry : pairTable)
        pairOut += entry.word.toUtf8() + '\t' + QByteArray::number(entry.count) + '\n';

    if (!writeFile(wordsOut, out) || !writeFile(pairsOut, pairOut)) {
        std::fprintf(stderr, "make_frequencies: cannot write the tables\n");
        return 1;
    }
    std::fprintf(
        stderr,
        "make_frequencies: %zu words (%lld standard; dialect: %lld from the list alone, %lld confirmed "
        "by the texts, %lld from two texts, %lld from the Algerian sentences; %lld chat spellings of "
        "standard words left to them, %lld standard spellings counted for them), %zu pairs of %lld, %zu "
        "first words\n",
        table.size(), qlonglong(standardWords), qlonglong(fromList), qlonglong(confirmed),
        qlonglong(fromRunning), qlonglong(fromNArabizi), qlonglong(variants), qlonglong(promotedWords),
        pairTable.size(), qlonglong(pairs.size()), totals.size());
    return 0;
}
