#include "words/dictionary.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

#ifdef Q_OS_WIN
#include <QDir>
#include <qt_windows.h>
#endif

#include <algorithm>

namespace words {

namespace {

// Hunspell refuses longer words anyway; cutting here keeps a pasted megabyte out of its copies.
constexpr qsizetype LongestHunspellWord = 100;

bool readable(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() > 0;
}

// The first entries of a .dic file, the lines after the word count, without their flags: a
// dictionary that rejects all of them is broken (for example an .aff that does not match the
// .dic). Several, because real files carry a stray line or two at the top.
QList<QByteArray> firstEntries(const QString &dicPath)
{
    QList<QByteArray> entries;
    QFile file(dicPath);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    file.readLine(64); // the word count
    while (entries.size() < 20 && !file.atEnd()) {
        QByteArray line = file.readLine(LongestHunspellWord * 4).trimmed();
        const qsizetype flags = line.indexOf('/');
        if (flags >= 0)
            line.truncate(flags);
        const qsizetype morphology = line.indexOf('\t');
        if (morphology >= 0)
            line.truncate(morphology);
        if (!line.isEmpty())
            entries.append(line);
    }
    return entries;
}

// The encoding an .aff declares. Hunspell takes Latin-1 when none is declared, which is how a
// file that is not an .aff at all would be read: no declaration counts as broken.
QByteArray declaredEncoding(const QString &affPath)
{
    QFile file(affPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Hunspell reads the declaration from anywhere in the file, and the Arabic one has it after
    // twenty thousand lines of flag aliases.
    while (!file.atEnd()) {
        const QByteArray line = file.readLine(4096).trimmed();
        if (line.startsWith("SET") && line.size() > 4 && (line[3] == ' ' || line[3] == '\t'))
            return line.mid(4).trimmed();
    }
    return {};
}

// The name under which Hunspell opens a file. Built with MinGW, Hunspell opens files by their
// narrow name, in the ANSI code page: a path that the code page cannot spell (a folder named in
// Arabic on a French Windows) is given by its short 8.3 name instead, which is plain ASCII.
QByteArray hunspellPath(const QString &path)
{
#ifdef Q_OS_WIN
    const QString native = QDir::toNativeSeparators(path);
    if (QString::fromLocal8Bit(native.toLocal8Bit()) != native) {
        const std::wstring wide = native.toStdWString();
        std::wstring brief(MAX_PATH, L'\0');
        const DWORD size = GetShortPathNameW(wide.c_str(), brief.data(), DWORD(brief.size()));
        if (size > 0 && size < brief.size()) {
            brief.resize(size);
            return QString::fromStdWString(brief).toLocal8Bit();
        }
    }
    return native.toLocal8Bit();
#else
    return QFile::encodeName(path);
#endif
}

} // namespace

QString dictionaryFolder()
{
    const QString folder = qEnvironmentVariable("KALIMORA_DICTIONARY_DIR");
    if (!folder.isEmpty())
        return folder;
#ifdef Q_OS_WIN
    // Windows has no shared Hunspell folder: the dictionary travels with the program.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/hunspell");
#else
    return QStringLiteral("/usr/share/hunspell");
#endif
}

Dictionary::Dictionary(const QString &folder, const QString &name)
{
    const QString aff = folder + u'/' + name + QStringLiteral(".aff");
    const QString dic = folder + u'/' + name + QStringLiteral(".dic");
    // Hunspell prints to stderr and carries on with an empty dictionary when a file is missing;
    // checking first keeps the program quiet and tells "not available" apart.
    if (!readable(aff) || !readable(dic) || declaredEncoding(aff).isEmpty())
        return;
    auto hunspell = std::make_unique<Hunspell>(hunspellPath(aff).constData(), hunspellPath(dic).constData());
    const QByteArray encoding = QByteArray::fromStdString(hunspell->get_dict_encoding()).toUpper();
    m_utf8 = encoding == "UTF-8" || encoding == "UTF8";
    if (!m_utf8 && !QStringEncoder(encoding.constData()).isValid())
        return;
    m_hunspell = std::move(hunspell);
    // The .dic is in the dictionary's own encoding: decode the probes from it.
    const QList<QByteArray> entries = firstEntries(dic);
    const bool sound = std::any_of(entries.begin(), entries.end(), [this](const QByteArray &entry) {
        return acceptsLocked(m_utf8 ? QString::fromUtf8(entry) : decode(entry.toStdString()));
    });
    if (!sound)
        m_hunspell.reset();
}

Dictionary::~Dictionary() = default;

std::string Dictionary::encode(QStringView word) const
{
    if (m_utf8)
        return word.toUtf8().toStdString();
    QStringEncoder encoder(m_hunspell->get_dict_encoding().c_str());
    return QByteArray(encoder.encode(word)).toStdString();
}

QString Dictionary::decode(const std::string &word) const
{
    if (m_utf8)
        return QString::fromStdString(word);
    QStringDecoder decoder(m_hunspell->get_dict_encoding().c_str());
    return decoder.decode(QByteArrayView(word.data(), qsizetype(word.size())));
}

bool Dictionary::acceptsLocked(QStringView word) const
{
    if (!m_hunspell || word.isEmpty() || word.size() > LongestHunspellWord)
        return false;
    return m_hunspell->spell(encode(word));
}

bool Dictionary::accepts(QStringView word) const
{
    std::lock_guard lock(m_lock);
    return acceptsLocked(word);
}

std::optional<bool> Dictionary::tryAccepts(QStringView word) const
{
    std::unique_lock lock(m_lock, std::try_to_lock);
    if (!lock.owns_lock())
        return std::nullopt;
    return acceptsLocked(word);
}

std::optional<Dictionary::Hold> Dictionary::tryHold() const
{
    std::unique_lock lock(m_lock, std::try_to_lock);
    if (!lock.owns_lock())
        return std::nullopt;
    return Hold(this, std::move(lock));
}

QStringList Dictionary::suggestions(QStringView word) const
{
    std::lock_guard lock(m_lock);
    QStringList result;
    if (!m_hunspell || word.isEmpty() || word.size() > LongestHunspellWord)
        return result;
    for (const std::string &suggestion : m_hunspell->suggest(encode(word)))
        result.append(decode(suggestion));
    return result;
}

} // namespace words
