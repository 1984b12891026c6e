#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>

class Hunspell;

namespace words {

// The folder that holds ar.aff and ar.dic: $KALIMORA_DICTIONARY_DIR when set and not empty,
// otherwise the system's Hunspell folder (on Windows, the folder "hunspell" beside the program).
QString dictionaryFolder();

// A Hunspell dictionary, read once and never written. Every call may come from any thread;
// Hunspell itself is not safe to share, so one lock guards it.
class Dictionary
{
public:
    // Reads <folder>/<name>.aff and .dic; takes a few hundred milliseconds for Arabic.
    explicit Dictionary(const QString &folder, const QString &name = QStringLiteral("ar"));
    ~Dictionary();
    Dictionary(const Dictionary &) = delete;
    Dictionary &operator=(const Dictionary &) = delete;

    // False when the files were missing, unreadable, in an encoding we cannot write, or when
    // the dictionary does not even accept its own first word.
    bool isAvailable() const { return m_hunspell != nullptr; }

    bool accepts(QStringView word) const;
    // Does not wait: empty while another thread holds the dictionary.
    std::optional<bool> tryAccepts(QStringView word) const;
    // Hunspell's own proposals, in its order; up to ~100 ms for one word, and the dictionary is
    // held all that time.
    QStringList suggestions(QStringView word) const;

    // The dictionary held by one thread for a run of questions.
    class Hold
    {
    public:
        bool accepts(QStringView word) const { return m_dictionary->acceptsLocked(word); }

    private:
        friend class Dictionary;
        Hold(const Dictionary *dictionary, std::unique_lock<std::mutex> lock)
            : m_dictionary(dictionary)
            , m_lock(std::move(lock))
        {}
        const Dictionary *m_dictionary;
        std::unique_lock<std::mutex> m_lock;
    };
    // Does not wait: empty while another thread holds the dictionary.
    std::optional<Hold> tryHold() const;

private:
    std::string encode(QStringView word) const;
    QString decode(const std::string &word) const;
    bool acceptsLocked(QStringView word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
    mutable std::mutex m_lock;
};

} // namespace words
