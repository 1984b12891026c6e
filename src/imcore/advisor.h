#pragma once

#include "words/advice.h"
#include "words/session.h"

#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace words {
class Dictionary;
class Frequencies;
class Pairs;
} // namespace words

namespace imcore {

// Where the dictionary and the word counts are read from by an input method, whatever program
// loaded it: fcitx5 loads the addon into its own process, so nothing can be found "beside the
// program". $KALIMORA_DICTIONARY_DIR, $KALIMORA_FREQUENCIES and $KALIMORA_PAIRS first, then where
// the packages install them.
struct DataFiles
{
    QString dictionaryFolder;
    QString frequencies;
    QString pairs;
    static DataFiles installed();
};

// The advice of every input field of the process, worked out on one plain thread of its own:
// the input method frameworks run their own event loops, not Qt's. The dictionary and the counts
// are read once, on that thread, when the advisor starts; until then questions wait there and
// the keys go on without them. Answers go back through `post`, which must run the function it is
// given on the front end's own thread (g_main_context_invoke, fcitx5's EventDispatcher).
class Advisor
{
public:
    using Post = std::function<void(std::function<void()>)>;
    using Answer = std::function<void(const words::Advice &advice)>;

    explicit Advisor(Post post, DataFiles files = DataFiles::installed());
    // Waits for the question being worked on, if any; questions waiting are dropped.
    ~Advisor();
    Advisor(const Advisor &) = delete;
    Advisor &operator=(const Advisor &) = delete;

    // Asks for the advice on `word` (marks stripped) for the input field `client`, after the
    // text `before` (the field's paragraph before the word, where the application gives it;
    // may be empty). A newer question of the same client replaces one still waiting, so a fast
    // typist never queues up stale words.
    void ask(const void *client, const QString &word, const QString &before, Answer answer);
    // The field is gone: its question still waiting is dropped.
    void forget(const void *client);
    // The person took `chosen` for `word`: it leads that word's proposals for every field of the
    // process from now on. Kept in memory only.
    void learn(const QString &word, const QString &chosen);

    // Whether the dictionary and counts have been read (or found missing).
    bool isLoaded() const;
    // Whether the dictionary could be read; a missing one leaves the letters and the counts.
    bool hasDictionary() const;

private:
    struct Question
    {
        const void *client;
        QString word;
        QString before;
        Answer answer;
    };
    void run(DataFiles files);
    words::Advice adviceFor(const QString &word, const QString &before);

    Post m_post;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<Question> m_questions; // oldest first, at most one per client
    words::Session m_learned;          // the choices of every field, guarded by m_lock
    bool m_stop = false;
    bool m_loaded = false;
    // Read and used on the worker only, once loaded.
    std::unique_ptr<words::Dictionary> m_dictionary;
    std::unique_ptr<words::Frequencies> m_frequencies;
    std::unique_ptr<words::Pairs> m_pairs;
    std::thread m_thread;
};

} // namespace imcore
