#include "words/speller.h"

#include <mutex>
#include <utility>

namespace words {

namespace {

// Judgements kept for at most this many words: a pasted book must not grow them without end.
constexpr qsizetype MostKnown = 50000;
// Advice kept for the words asked about last: a handful of candidates each.
constexpr qsizetype MostKept = 4096;

// The dictionary and the tables read last, kept for the next speller of the process that
// asks for the same files: windows come and go in tests, and each would otherwise read 15 MiB
// again.
struct Files
{
    std::shared_ptr<const Dictionary> dictionary;
    std::shared_ptr<const Frequencies> frequencies;
    std::shared_ptr<const Pairs> pairs;
};

Files sharedFiles(const QString &folder, const QString &frequencies, const QString &pairs)
{
    static std::mutex lock;
    static QString lastFolder, lastFrequencies, lastPairs;
    static Files last;
    std::lock_guard guard(lock);
    if (!last.dictionary || lastFolder != folder) {
        last.dictionary = std::make_shared<const Dictionary>(folder);
        lastFolder = folder;
    }
    if (!last.frequencies || lastFrequencies != frequencies) {
        last.frequencies = std::make_shared<const Frequencies>(frequencies);
        lastFrequencies = frequencies;
    }
    if (!last.pairs || lastPairs != pairs) {
        last.pairs = std::make_shared<const Pairs>(pairs);
        lastPairs = pairs;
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
    m_pause.setSingleShot(true);
    m_pause.setInterval(HunspellPauseMs);
    connect(&m_pause, &QTimer::timeout, this, [this] {
        m_hunspellDue = true;
        takeNextJob();
    });
}

Speller::~Speller()
{
    m_thread.quit();
    m_thread.wait();
    // Deleted here rather than when the thread finishes: a window that was never shown never
    // started the thread, and its worker would be left behind.
    delete m_worker;
}

void Speller::load(const QString &folder, const QString &frequencies, const QString &pairs)
{
    if (m_state != State::Idle)
        return;
    m_state = State::Loading;
    m_working = true;
    m_thread.start(QThread::LowPriority);
    QMetaObject::invokeMethod(m_worker, [this, folder, frequencies, pairs] {
        const Files files = sharedFiles(folder, frequencies, pairs);
        QMetaObject::invokeMethod(this, [this, files] {
            m_working = false;
            m_state = files.dictionary->isAvailable() ? State::Ready : State::Unavailable;
            if (m_state == State::Ready) {
                m_dictionary = files.dictionary;
                m_frequencies = files.frequencies;
                m_pairs = files.pairs;
            }
            Q_EMIT stateChanged();
            takeNextJob();
        });
    });
}

void Speller::load(std::shared_ptr<const Dictionary> dictionary,
                   std::shared_ptr<const Frequencies> frequencies, std::shared_ptr<const Pairs> pairs)
{
    if (m_state != State::Idle)
        return;
    m_thread.start(QThread::LowPriority);
    m_state = dictionary && dictionary->isAvailable() ? State::Ready : State::Unavailable;
    if (m_state == State::Ready) {
        m_dictionary = std::move(dictionary);
        m_frequencies = frequencies ? std::move(frequencies) : std::make_shared<const Frequencies>();
        m_pairs = std::move(pairs);
    }
    Q_EMIT stateChanged();
}

std::optional<bool> Speller::isKnown(QStringView word)
{
    if (m_state != State::Ready)
        return std::nullopt;
    const QString bare = withoutMarks(word);
    const auto known = m_known.constFind(bare);
    if (known != m_known.constEnd())
        return *known;
    const std::optional<bool> accepted = Lexicon::isWord(
        bare, m_frequencies.get(), [this](QStringView w) { return m_dictionary->tryAccepts(w); });
    if (accepted) {
        if (m_known.size() >= MostKnown)
            m_known.clear();
        m_known.insert(bare, *accepted);
    }
    return accepted;
}

std::optional<Advice> Speller::adviceNow(QStringView word, QStringView before)
{
    const Asked asked{withoutMarks(word), lastWordOf(before)};
    if (m_state != State::Ready) {
        if (m_state == State::Loading)
            requestAdvice(asked.word, asked.before);
        return std::nullopt;
    }
    if (!m_kept.contains(asked.key())) {
        std::optional<Dictionary::Hold> hold = m_dictionary->tryHold();
        if (!hold) {
            requestAdvice(asked.word, asked.before);
            return std::nullopt;
        }
        Lexicon lexicon{[&hold](QStringView candidate) { return hold->accepts(candidate); },
                        m_frequencies.get(), m_pairs.get()};
        keep(asked, rank(asked.word, lexicon, &m_session, asked.before));
    }
    askHunspellLater(asked);
    return adviceFor(asked);
}

void Speller::requestAdvice(QStringView word, QStringView before)
{
    const Asked asked{withoutMarks(word), lastWordOf(before)};
    if (m_state == State::Unavailable || asked.word.isEmpty())
        return;
    if (m_kept.contains(asked.key())) {
        // Kept already: answered at once, but never from inside the caller's own call; an older
        // word still waiting is no longer wanted.
        m_requested.reset();
        QMetaObject::invokeMethod(
            this,
            [this, asked] {
                if (m_kept.contains(asked.key()))
                    Q_EMIT adviceReady(adviceFor(asked));
            },
            Qt::QueuedConnection);
        askHunspellLater(asked);
        return;
    }
    m_requested = asked;
    takeNextJob();
}

void Speller::learn(QStringView typed, const QString &chosen)
{
    const bool changedCosts = m_session.changesCosts();
    m_session.learn(typed, chosen);
    // Once a reading costs less, every ranking kept was made with the old costs.
    if (m_session.changesCosts() || changedCosts)
        m_kept.clear();
}

void Speller::prepare(const QString &word)
{
    const QString bare = withoutMarks(word);
    if (m_state != State::Ready || bare.isEmpty() || bare.size() > LongestWord || isPrepared(bare))
        return;
    m_hunspellWanted = bare;
    m_hunspellBefore.clear();
    m_hunspellDue = true;
    m_pause.stop();
    takeNextJob();
}

bool Speller::isPrepared(const QString &word) const
{
    return m_hunspell.contains(withoutMarks(word));
}

Advice Speller::adviceFor(const Asked &asked) const
{
    return present(m_kept.value(asked.key()), m_hunspell.value(asked.word), m_session.choiceFor(asked.word));
}

void Speller::keep(const Asked &asked, const Advice &ranking)
{
    if (m_kept.size() >= MostKept)
        m_kept.clear();
    m_kept.insert(asked.key(), ranking);
}

// Hunspell's own proposals can only show where ours leave room in the menu, and they are for
// words it does not know.
bool Speller::wantsHunspell(const QString &key) const
{
    const auto kept = m_kept.constFind(key);
    return kept != m_kept.constEnd() && !kept->known && kept->ours.size() < MenuProposals
           && kept->word.size() <= LongestWord && !m_hunspell.contains(kept->word);
}

void Speller::askHunspellLater(const Asked &asked)
{
    if (!wantsHunspell(asked.key()) || (m_hunspellDue && m_hunspellWanted == asked.word))
        return;
    m_hunspellWanted = asked.word;
    m_hunspellBefore = asked.before;
    m_hunspellDue = false;
    m_pause.start();
}

void Speller::takeNextJob()
{
    if (m_working || m_state != State::Ready)
        return;
    // Asked again while the worker was on it: kept by now.
    if (m_requested && m_kept.contains(m_requested->key())) {
        const Asked asked = *std::exchange(m_requested, std::nullopt);
        Q_EMIT adviceReady(adviceFor(asked));
        askHunspellLater(asked);
    }
    if (m_requested) {
        const Asked asked = *std::exchange(m_requested, std::nullopt);
        m_working = true;
        // A new request means the person is typing on: Hunspell waits for the next pause, unless
        // prepare() asked for it.
        if (!m_hunspellDue) {
            m_pause.stop();
            m_hunspellWanted.clear();
        }
        // The worker ranks with what the session has learned so far, a copy of its own.
        QMetaObject::invokeMethod(m_worker, [this, asked, dictionary = m_dictionary,
                                             frequencies = m_frequencies, pairs = m_pairs,
                                             session = m_session] {
            const Lexicon lexicon{
                [&dictionary](QStringView candidate) { return dictionary->accepts(candidate); },
                frequencies.get(), pairs.get()};
            const Advice ranking = rank(asked.word, lexicon, &session, asked.before);
            QMetaObject::invokeMethod(this, [this, asked, ranking] {
                m_working = false;
                keep(asked, ranking);
                Q_EMIT adviceReady(adviceFor(asked));
                askHunspellLater(asked);
                takeNextJob();
            });
        });
        return;
    }
    if (m_hunspellWanted.isEmpty() || !m_hunspellDue)
        return;
    const Asked asked{std::exchange(m_hunspellWanted, QString()), std::exchange(m_hunspellBefore, QString())};
    m_hunspellDue = false;
    m_working = true;
    std::shared_ptr<const Dictionary> dictionary = m_dictionary;
    QMetaObject::invokeMethod(m_worker, [this, asked, dictionary] {
        const QStringList suggestions = dictionary->suggestions(asked.word);
        QMetaObject::invokeMethod(this, [this, asked, suggestions] {
            m_working = false;
            if (m_hunspell.size() >= MostKept)
                m_hunspell.clear();
            m_hunspell.insert(asked.word, suggestions);
            if (m_kept.contains(asked.key()))
                Q_EMIT adviceReady(adviceFor(asked));
            takeNextJob();
        });
    });
}

} // namespace words
