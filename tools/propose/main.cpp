// propose: reads lines "latin<TAB>words before" on standard input and prints for each one line,
// the letters the filter makes of the Latin word, a tab, then up to seven proposals separated by
// tabs, best first, as the list and the menu order them for a person who has chosen nothing yet.
// The words before may be empty and are in Arabic letters, as the text area holds them. A line
// that cannot be read as that gets an empty line; the tool goes on with the next.
//
// Usage: propose [--ours-only]
//   --ours-only  without Hunspell's own proposals, which the menu adds after a pause (and which
//                take up to a second a word): what the list shows while the person types on.

#include "typing/session.h"
#include "words/advice.h"
#include "words/dictionary.h"
#include "words/frequencies.h"
#include "words/pairs.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// The longest Latin word and words before that a line may hold: far beyond any word, short
// enough that a hostile line costs nothing.
constexpr qsizetype MostLatin = 4 * words::LongestWord;
constexpr qsizetype MostBefore = 4096;

// What typing `latin` key by key after `before` leaves of the word, as the typing engine decides
// for a text field (the filter, the apostrophe step included); empty when it leaves no word of
// Arabic letters.
QString lettersOf(const QString &latin, const QString &before)
{
    // The text area holds the words before, then a space, then the word being typed, the caret at
    // the end.
    const QString context = before.isEmpty() ? QString() : before + u' ';
    QString text = context;
    typing::Session session;
    for (QChar key : latin) {
        const typing::TextEnd end{text.isEmpty(), text.isEmpty() ? char16_t(0) : text.back().unicode()};
        const typing::Actions actions = session.key({typing::Key::Character, QString(key), {}}, end);
        if (!actions.edit || actions.passOn)
            continue;
        text.chop(std::min<qsizetype>(actions.edit->deleteUnits, text.size()));
        text.append(actions.edit->insert);
    }
    // A step that reached back into the words before leaves no word of its own.
    if (!text.startsWith(context))
        return {};
    return text.sliced(context.size());
}

bool isPlainText(QStringView text)
{
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control || c.isSurrogate())
            return false;
    }
    return true;
}

// The Latin word and the words before of one line; empty when the line is not of that form.
std::optional<std::pair<QString, QString>> fieldsOf(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(line);
    if (utf8.hasError())
        return std::nullopt;
    const QStringList fields = text.split(u'\t');
    if (fields.size() > 2)
        return std::nullopt;
    const QString latin = fields[0];
    const QString before = fields.value(1).trimmed();
    if (latin.isEmpty() || latin.size() > MostLatin || before.size() > MostBefore || !isPlainText(latin)
        || !isPlainText(before))
        return std::nullopt;
    for (QChar c : latin) {
        if (c.isSpace() || c.unicode() > 0x7F)
            return std::nullopt; // one word, typed on a Latin keyboard
    }
    return std::pair{latin, before};
}

// One line of output for one line of input; empty when the line is bad.
QString answer(const QByteArray &line, const words::Lexicon &lexicon, const words::Dictionary &dictionary,
               bool withHunspell)
{
    const std::optional<std::pair<QString, QString>> fields = fieldsOf(line);
    if (!fields)
        return {};
    const QString letters = lettersOf(fields->first, fields->second);
    if (letters.isEmpty())
        return {};
    const std::optional<words::WordSpan> span = words::wordAt(letters, letters.size());
    QStringList proposals;
    // Only a word the list would judge gets proposals: Arabic letters and chat digits, nothing
    // else, one run from start to end.
    if (span && span->judged && span->start == 0 && span->length == letters.size()) {
        words::Advice advice = words::advise(letters, fields->second, lexicon);
        // Hunspell's own come in the menu only where ours leave room, for a word it rejects.
        if (withHunspell && !advice.known && advice.ours.size() < words::MenuProposals)
            advice = words::present(advice, dictionary.suggestions(advice.word));
        proposals = advice.proposals;
    }
    return letters + u'\t' + proposals.join(u'\t');
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const bool withHunspell = !arguments.contains(QStringLiteral("--ours-only"));
    for (const QString &argument : arguments) {
        if (argument != QStringLiteral("--ours-only")) {
            std::fprintf(stderr, "usage: propose [--ours-only] < lines of latin<TAB>words before\n");
            return 2;
        }
    }
    const words::Dictionary dictionary(words::dictionaryFolder());
    if (!dictionary.isAvailable()) {
        std::fprintf(stderr, "propose: no Arabic dictionary in %s\n", qPrintable(words::dictionaryFolder()));
        return 1;
    }
    const words::Frequencies table(words::frequenciesFile());
    const words::Pairs pairs(words::pairsFile());
    const words::Lexicon lexicon{[&dictionary](QStringView word) { return dictionary.accepts(word); }, &table,
                                 &pairs};

    // A line longer than any good one is bad, however long: only its end is waited for.
    constexpr qsizetype MostLine = 4 * (MostLatin + MostBefore);
    QByteArray line;
    bool tooLong = false;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        const qsizetype read = qsizetype(std::strlen(buffer));
        const bool ends = read > 0 && buffer[read - 1] == '\n';
        if (!tooLong)
            line.append(buffer, ends ? read - 1 : read);
        tooLong = tooLong || line.size() > MostLine;
        if (!ends && !std::feof(stdin))
            continue; // the rest of a long line comes next
        const QByteArray out =
            tooLong ? QByteArray() : answer(line, lexicon, dictionary, withHunspell).toUtf8();
        tooLong = false;
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        line.clear();
    }
    return 0;
}
