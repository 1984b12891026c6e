#include "words/frequencies.h"

#include "words/candidates.h"
#include "words/tablelines.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <limits>

namespace words {

namespace {

using tablelines::countOf;
using tablelines::wordFits;

constexpr auto FileName = "ar-frequencies.tsv";

} // namespace

namespace detail {

QString dataFile(const char *variable, const char *name)
{
    const QString file = qEnvironmentVariable(variable);
    if (!file.isEmpty())
        return file;
    // applicationDirPath() needs the application object; a test without one finds the build
    // tree's copy.
    if (QCoreApplication::instance()) {
        const QString installed = QCoreApplication::applicationDirPath()
                                  + QStringLiteral(KALIMORA_DATA_FROM_PROGRAM "/") + QLatin1String(name);
        if (QFile::exists(installed))
            return installed;
    }
#ifdef KALIMORA_INSTALLED_DATA
    // Another program that loads our library (an input-method engine, an addon loaded into the
    // input-method framework's own process) lives elsewhere than our bin, and may have no
    // application object at all: the folder the package installs the data in.
    const QString installed = QStringLiteral(KALIMORA_INSTALLED_DATA "/") + QLatin1String(name);
    if (QFile::exists(installed))
        return installed;
#endif
#ifdef KALIMORA_BUILD_DATA
    return QStringLiteral(KALIMORA_BUILD_DATA "/") + QLatin1String(name);
#else
    return {};
#endif
}

} // namespace detail

QString frequenciesFile()
{
    return detail::dataFile("KALIMORA_FREQUENCIES", FileName);
}

namespace detail {

bool readBounded(const QString &path, qint64 mostBytes, const std::function<void(QByteArrayView, bool)> &read)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // Mapped rather than copied: the pages are the file's, and none of them stays in the
    // process's heap once the table is read. A file cut at the bound ends in the middle of a
    // line, which is not read.
    const qint64 size = std::min(file.size(), mostBytes);
    if (size > 0) {
        if (const uchar *mapped = file.map(0, size)) {
            read(QByteArrayView(mapped, size), file.size() <= mostBytes);
            file.unmap(const_cast<uchar *>(mapped));
            return true;
        }
    }
    // Not a plain file (a pipe, /proc), or one that cannot be mapped.
    const QByteArray bytes = file.read(mostBytes);
    read(bytes, file.atEnd());
    return true;
}

} // namespace detail

Frequencies::Frequencies(const QString &path)
{
    detail::readBounded(path, MostBytes, [this](QByteArrayView bytes, bool whole) { read(bytes, whole); });
}

Frequencies Frequencies::fromText(QByteArrayView text, bool whole)
{
    Frequencies table;
    table.read(text.first(std::min(text.size(), qsizetype(MostBytes))), whole && text.size() <= MostBytes);
    return table;
}

void Frequencies::read(QByteArrayView bytes, bool whole)
{
    tablelines::forEachLine(
        bytes, whole, [this] { return qsizetype(m_entries.size()) < MostWords; },
        [&](QByteArrayView line) {
            const qsizetype tab = line.indexOf('\t');
            if (tab <= 0)
                return;
            const std::uint32_t count = countOf(line.sliced(tab + 1));
            const QString word = QString::fromUtf8(line.first(tab));
            if (count == 0 || !wordFits(word))
                return;
            m_entries.push_back({std::uint32_t(m_letters.size()), count, std::uint8_t(word.size())});
            m_letters.append(word);
        });
    std::sort(m_entries.begin(), m_entries.end(),
              [this](const Entry &a, const Entry &b) { return wordOf(a) < wordOf(b); });
    // A word twice (a damaged or hand-edited file) counts once, with both counts.
    std::vector<Entry> merged;
    merged.reserve(m_entries.size());
    for (const Entry &entry : m_entries) {
        if (!merged.empty() && wordOf(merged.back()) == wordOf(entry)) {
            const std::uint64_t sum = std::uint64_t(merged.back().count) + entry.count;
            merged.back().count =
                std::uint32_t(std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
        } else {
            merged.push_back(entry);
        }
    }
    m_entries = std::move(merged);
    m_entries.shrink_to_fit();
    m_letters.squeeze();
}

QStringView Frequencies::wordOf(const Entry &entry) const
{
    return QStringView(m_letters).sliced(entry.offset, entry.length);
}

std::uint32_t Frequencies::count(QStringView word) const
{
    const auto found =
        std::lower_bound(m_entries.begin(), m_entries.end(), word,
                         [this](const Entry &entry, QStringView w) { return wordOf(entry) < w; });
    return found != m_entries.end() && wordOf(*found) == word ? found->count : 0;
}

std::uint32_t Frequencies::uses(QStringView word) const
{
    if (word.isEmpty() || word.size() > LongestWord)
        return count(word);
    QString definite;
    definite.reserve(word.size() + 2);
    definite.append(QStringLiteral("ال")).append(word);
    const std::uint64_t sum = std::uint64_t(count(word)) + count(definite);
    return std::uint32_t(std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace words
