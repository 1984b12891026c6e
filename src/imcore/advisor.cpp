#include "imcore/advisor.h"

#include "words/dictionary.h"
#include "words/frequencies.h"
#include "words/pairs.h"

#include <algorithm>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace imcore {

namespace {

QString fromEnvironment(const char *name, const QString &otherwise)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? otherwise : value;
}

} // namespace

DataFiles DataFiles::installed()
{
    return {words::dictionaryFolder(),
            fromEnvironment("KALIMORA_FREQUENCIES",
                            QStringLiteral(KALIMORA_INSTALLED_DATA "/ar-frequencies.tsv")),
            fromEnvironment("KALIMORA_PAIRS", QStringLiteral(KALIMORA_INSTALLED_DATA "/ar-pairs.tsv"))};
}

Advisor::Advisor(Post post, DataFiles files)
    : m_post(std::move(post))
    , m_thread([this, files = std::move(files)] { run(files); })
{}

Advisor::~Advisor()
{
    {
        std::lock_guard lock(m_lock);
        m_stop = true;
        m_questions.clear();
    }
    m_wake.notify_all();
    m_thread.join();
}

void Advisor::ask(const void *client, const QString &word, const QString &before, Answer answer)
{
    {
        std::lock_guard lock(m_lock);
        std::erase_if(m_questions, [client](const Question &q) { return q.client == client; });
        m_questions.push_back({client, word, before, std::move(answer)});
    }
    m_wake.notify_one();
}

void Advisor::forget(const void *client)
{
    std::lock_guard lock(m_lock);
    std::erase_if(m_questions, [client](const Question &q) { return q.client == client; });
}

void Advisor::learn(const QString &word, const QString &chosen)
{
    std::lock_guard lock(m_lock);
    m_learned.learn(word, chosen);
}

bool Advisor::isLoaded() const
{
    std::lock_guard lock(m_lock);
    return m_loaded;
}

bool Advisor::hasDictionary() const
{
    std::lock_guard lock(m_lock);
    return m_loaded && m_dictionary->isAvailable();
}

void Advisor::run(DataFiles files)
{
#ifdef __linux__
    // The ranking that follows a key must not take the processor from the key's own round trip
    // (framework daemon, engine, application) on a busy machine: on Linux a thread has a nice
    // value of its own.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    auto dictionary = std::make_unique<words::Dictionary>(files.dictionaryFolder);
    auto frequencies = std::make_unique<words::Frequencies>(files.frequencies);
    auto pairs = std::make_unique<words::Pairs>(files.pairs);
    {
        std::lock_guard lock(m_lock);
        m_dictionary = std::move(dictionary);
        m_frequencies = std::move(frequencies);
        m_pairs = std::move(pairs);
        m_loaded = true;
    }
    for (;;) {
        Question question;
        {
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this] { return m_stop || !m_questions.empty(); });
            if (m_stop)
                return;
            question = std::move(m_questions.front());
            m_questions.erase(m_questions.begin());
        }
        words::Advice advice = adviceFor(question.word, question.before);
        m_post([answer = std::move(question.answer), advice = std::move(advice)] { answer(advice); });
    }
}

words::Advice Advisor::adviceFor(const QString &word, const QString &before)
{
    const words::Dictionary &dictionary = *m_dictionary;
    words::Lexicon lexicon;
    lexicon.accepts = [&dictionary](QStringView w) { return dictionary.accepts(w); };
    lexicon.table = m_frequencies.get();
    lexicon.pairs = m_pairs.get();
    // A copy of the choices, so that a field learning meanwhile waits for no ranking.
    words::Session learned;
    {
        std::lock_guard lock(m_lock);
        learned = m_learned;
    }
    // Hunspell's own proposals are left out: they take up to 100 ms a word with the dictionary
    // held, and the list must be on screen within a frame or two of the key.
    return words::advise(word, before, lexicon, &learned);
}

} // namespace imcore
