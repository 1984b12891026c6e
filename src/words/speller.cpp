#include "words/speller.h"

namespace words {

namespace {

// Judgements and proposals kept for at most this many words: a pasted book must not grow them
// without end.
constexpr qsizetype MostKept = 50000;
// Only the words the caret left last wait for Hunspell; older ones are no longer near it.
constexpr qsizetype MostWaiting = 4;

// The dictionary read last, kept for the next speller of the process that asks for the same
// folder: windows come and go in tests, and each would otherwise read 15 MiB again.
std::shared_ptr<const Dictionary> sharedDictionary(const QString &folder)
{
    static std::mutex lock;
    static QString lastFolder;
    static std::shared_ptr<const Dictionary> last;
    std::lock_guard guard(lock);
    if (!last || lastFolder != folder) {
        last = std::make_shared<const Dictionary>(folder);
        lastFolder = folder;
    }
    return last;
}

} // namespace

Speller::Speller(QObject *parent)
    : QObject(parent)
{
    m_thread.setObjectName(QStringLiteral("dictionary"));
    m_worker = new QObject;
    m_worker->moveToThread(&m_thread);
}

Speller::~Speller()
{
    m_thread.quit();
    m_thread.wait();
    // Deleted here rather than when the thread finishes: a window that was never shown never
    // started the thread, and its worker would be left behind.
    delete m_worker;
}

void Speller::load(const QString &folder)
{
    if (m_state != State::Idle)
        return;
    m_state = State::Loading;
    m_thread.start(QThread::LowPriority);
    QMetaObject::invokeMethod(m_worker, [this, folder] {
        std::shared_ptr<const Dictionary> dictionary = sharedDictionary(folder);
        QMetaObject::invokeMethod(this, [this, dictionary] {
            m_state = dictionary->isAvailable() ? State::Ready : State::Unavailable;
            if (m_state == State::Ready)
                m_dictionary = dictionary;
            Q_EMIT stateChanged();
        });
    });
}

std::optional<bool> Speller::isKnown(QStringView word)
{
    if (m_state != State::Ready)
        return std::nullopt;
    const QString bare = withoutMarks(word);
    const auto kept = m_known.constFind(bare);
    if (kept != m_known.constEnd())
        return *kept;
    const std::optional<bool> known = m_dictionary->tryAccepts(bare);
    if (known) {
        if (m_known.size() >= MostKept)
            m_known.clear();
        m_known.insert(bare, *known);
    }
    return known;
}

QList<Candidate> Speller::candidatesFor(QStringView word)
{
    if (m_state != State::Ready)
        return {};
    const Dictionary *dictionary = m_dictionary.get();
    return candidates(word, [dictionary](QStringView candidate) { return dictionary->accepts(candidate); });
}

QStringList Speller::proposals(QStringView word, int limit)
{
    if (m_state != State::Ready)
        return {};
    return merged(word, candidatesFor(word), m_hunspell.value(withoutMarks(word)), limit);
}

// Provisional: worked out on the user-interface thread with the dictionary's lock, until the
// worker does it.
std::optional<Advice> Speller::adviceNow(QStringView word)
{
    if (m_state != State::Ready)
        return std::nullopt;
    Advice advice;
    advice.word = withoutMarks(word);
    advice.known = m_dictionary->accepts(advice.word);
    if (!advice.known)
        advice.proposals = proposals(advice.word, MenuProposals);
    const QString learned = m_learned.value(advice.word);
    if (!learned.isEmpty()) {
        advice.proposals.removeAll(learned);
        advice.proposals.prepend(learned);
        while (advice.proposals.size() > MenuProposals)
            advice.proposals.removeLast();
    }
    return advice;
}

void Speller::requestAdvice(QStringView word)
{
    const QString bare = withoutMarks(word);
    QMetaObject::invokeMethod(
        this,
        [this, bare] {
            if (const std::optional<Advice> advice = adviceNow(bare))
                Q_EMIT adviceReady(*advice);
        },
        Qt::QueuedConnection);
}

void Speller::learn(QStringView typed, const QString &chosen)
{
    const QString bare = withoutMarks(typed);
    if (bare.isEmpty() || chosen.isEmpty())
        return;
    if (m_learned.size() >= MostKept)
        m_learned.clear();
    m_learned.insert(bare, chosen);
}

void Speller::prepare(const QString &word)
{
    const QString bare = withoutMarks(word);
    if (m_state != State::Ready || bare.isEmpty() || bare.size() > LongestWord || m_hunspell.contains(bare)
        || m_waiting.contains(bare))
        return;
    m_waiting.append(bare);
    if (m_waiting.size() > MostWaiting)
        m_waiting.removeFirst();
    takeNextPreparation();
}

void Speller::takeNextPreparation()
{
    if (m_preparing || m_waiting.isEmpty())
        return;
    m_preparing = true;
    const QString word = m_waiting.takeLast();
    std::shared_ptr<const Dictionary> dictionary = m_dictionary;
    QMetaObject::invokeMethod(m_worker, [this, dictionary, word] {
        const QStringList suggestions = dictionary->suggestions(word);
        QMetaObject::invokeMethod(this, [this, word, suggestions] {
            m_preparing = false;
            if (m_hunspell.size() >= MostKept)
                m_hunspell.clear();
            m_hunspell.insert(word, suggestions);
            Q_EMIT prepared(word);
            takeNextPreparation();
        });
    });
}

} // namespace words
