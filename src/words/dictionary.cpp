#include "words/dictionary.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

namespace words {

namespace {

// Hunspell refuses longer words anyway; cutting here keeps a pasted megabyte out of its copies.
constexpr qsizetype LongestWord = 100;

bool readable(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() > 0;
}

// The first entry of a .dic file, the line after the word count, without its flags: a
// dictionary that rejects it is broken (for example an .aff that does not match the .dic).
QByteArray firstEntry(const QString &dicPath)
{
    QFile file(dicPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    file.readLine(64); // the word count
    QByteArray line = file.readLine(LongestWord * 4).trimmed();
    const qsizetype flags = line.indexOf('/');
    if (flags >= 0)
        line.truncate(flags);
    const qsizetype morphology = line.indexOf('\t');
    if (morphology >= 0)
        line.truncate(morphology);
    return line;
}

} // namespace

QString dictionaryFolder()
{
    const QString folder = qEnvironmentVariable("KALIMORA_DICTIONARY_DIR");
    return folder.isEmpty() ? QStringLiteral("/usr/share/hunspell") : folder;
}

Dictionary::Dictionary(const QString &folder, const QString &name)
{
    const QString aff = folder + u'/' + name + QStringLiteral(".aff");
    const QString dic = folder + u'/' + name + QStringLiteral(".dic");
    // Hunspell prints to stderr and carries on with an empty dictionary when a file is missing;
    // checking first keeps the program quiet and tells "not available" apart.
    if (!readable(aff) || !readable(dic))
        return;
    auto hunspell =
        std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    const QByteArray encoding = QByteArray::fromStdString(hunspell->get_dict_encoding()).toUpper();
    m_utf8 = encoding == "UTF-8" || encoding == "UTF8";
    if (!m_utf8 && !QStringEncoder(encoding.constData()).isValid())
        return;
    m_hunspell = std::move(hunspell);
    // The .dic is in the dictionary's own encoding: decode the probe from it.
    const QByteArray first = firstEntry(dic);
    const QString probe = m_utf8 ? QString::fromUtf8(first) : decode(first.toStdString());
    if (probe.isEmpty() || !acceptsLocked(probe))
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
    if (!m_hunspell || word.isEmpty() || word.size() > LongestWord)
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

QStringList Dictionary::suggestions(QStringView word) const
{
    std::lock_guard lock(m_lock);
    QStringList result;
    if (!m_hunspell || word.isEmpty() || word.size() > LongestWord)
        return result;
    for (const std::string &suggestion : m_hunspell->suggest(encode(word)))
        result.append(decode(suggestion));
    return result;
}

} // namespace words
