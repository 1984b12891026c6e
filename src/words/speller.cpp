#include "words/speller.h"

#include <mutex>
#include <utility>

namespace words {

namespace {

// Judgements kept for at most this many words: a pasted book must not grow them without end.
constexpr qsizetype MostKnown = 50000;
// Advice kept for the words asked about last: a handful of candidates each.
constexpr qsizetype MostKept = 4096;

// The dictionary and the word counts read last, kept for the next speller of the process that
// asks for the same files: windows come and go in tests, and each would otherwise read 15 MiB
// again.
struct Lexicon
{
    std::shared_ptr<const Dictionary> dictionary;
    std::shared_ptr<const Frequencies> frequencies;
};

Lexicon sharedLexicon(const QString &folder, const QString &frequencies)
{
    static std::mutex lock;
    static QString lastFolder, lastFrequencies;
    static Lexicon last;
    std::lock_guard guard(lock);
    if (!last.dictionary || lastFolder != folder) {
        last.dictionary = std::make_shared<const Dictionary>(folder);
        lastFolder = folder;
    }
    if (!last.frequencies || lastFrequencies != frequencies) {
        last.frequencies = std::make_shared<const Frequencies>(frequencies);
        lastFrequencies = frequencies;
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

void Speller::load(const QString &folder, const QString &frequencies)
{
    if (m_state != State::Idle)
        return;
    m_state = State::Loading;
    m_working = true;
    m_thread.start(QThread::LowPriority);
    QMetaObject::invokeMethod(m_worker, [this, folder, frequencies] {
        const Lexicon lexicon = sharedLexicon(folder, frequencies);
        QMetaObject::invokeMethod(this, [this, lexicon] {
            m_working = false;
            m_state = lexicon.dictionary->isAvailable() ? State::Ready : State::Unavailable;
            if (m_state == State::Ready) {
                m_dictionary = lexicon.dictionary;
                m_frequencies = lexicon.frequencies;
            }
            Q_EMIT stateChanged();
            takeNextJob();
        });
    });
}

void Speller::load(std::shared_ptr<const Dictionary> dictionary,
                   std::shared_ptr<const Frequencies> frequencies)
{
    if (m_state != State::Idle)
        return;
    m_thread.start(QThread::LowPriority);
    m_state = dictionary && dictionary->isAvailable() ? State::Ready : State::Unavailable;
    if (m_state == State::Ready) {
        m_dictionary = std::move(dictionary);
        m_frequencies = frequencies ? std::move(frequencies) : std::make_shared<const Frequencies>();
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
    const auto kept = m_kept.constFind(bare);
    if (kept != m_kept.constEnd())
        return kept->known;
    // Every word of the table is one the dictionary accepts: no need to wait for it.
    if (m_frequencies->contains(bare))
        return true;
    const std::optional<bool> accepted = m_dictionary->tryAccepts(bare);
    if (accepted) {
        if (m_known.size() >= MostKnown)
            m_known.clear();
        m_known.insert(bare, *accepted);
    }
    return accepted;
}

std::optional<Advice> Speller::adviceNow(QStringView word)
{
    const QString bare = withoutMarks(word);
    if (m_state != State::Ready) {
        if (m_state == State::Loading)
            requestAdvice(bare);
        return std::nullopt;
    }
    if (!m_kept.contains(bare)) {
        std::optional<Dictionary::Hold> hold = m_dictionary->tryHold();
        if (!hold) {
            requestAdvice(bare);
            return std::nullopt;
        }
        keep(bare,
             rank(
                 bare, [&hold](QStringView candidate) { return hold->accepts(candidate); }, *m_frequencies));
    }
    askHunspellLater(bare);
    return adviceFor(bare);
}

void Speller::requestAdvice(QStringView word)
{
    const QString bare = withoutMarks(word);
    if (m_state == State::Unavailable || bare.isEmpty())
        return;
    if (m_kept.contains(bare)) {
        // Kept already: answered at once, but never from inside the caller's own call; an older
        // word still waiting is no longer wanted.
        m_requested.clear();
        QMetaObject::invokeMethod(
            this,
            [this, bare] {
                if (m_kept.contains(bare))
                    Q_EMIT adviceReady(adviceFor(bare));
            },
            Qt::QueuedConnection);
        askHunspellLater(bare);
        return;
    }
    m_requested = bare;
    takeNextJob();
}

void Speller::learn(QStringView typed, const QString &chosen)
{
    const QString bare = withoutMarks(typed);
    if (bare.isEmpty() || chosen.isEmpty())
        return;
    if (m_learned.size() >= MostKnown)
        m_learned.clear();
    m_learned.insert(bare, chosen);
}

void Speller::prepare(const QString &word)
{
    const QString bare = withoutMarks(word);
    if (m_state != State::Ready || bare.isEmpty() || bare.size() > LongestWord || isPrepared(bare))
        return;
    m_hunspellWanted = bare;
    m_hunspellDue = true;
    m_pause.stop();
    takeNextJob();
}

bool Speller::isPrepared(const QString &word) const
{
    return m_hunspell.contains(withoutMarks(word));
}

Advice Speller::adviceFor(const QString &bare) const
{
    return adviceFrom(bare, m_kept.value(bare), m_hunspell.value(bare), m_learned.value(bare));
}

void Speller::keep(const QString &bare, const Ranking &ranking)
{
    if (m_kept.size() >= MostKept)
        m_kept.clear();
    m_kept.insert(bare, ranking);
}

// Hunspell's own proposals can only show where ours leave room in the menu, and they are for
// words it does not know.
bool Speller::wantsHunspell(const QString &bare) const
{
    const auto kept = m_kept.constFind(bare);
    return kept != m_kept.constEnd() && !kept->known && kept->ours.size() < MenuProposals
           && bare.size() <= LongestWord && !m_hunspell.contains(bare);
}

void Speller::askHunspellLater(const QString &bare)
{
    if (!wantsHunspell(bare) || (m_hunspellDue && m_hunspellWanted == bare))
        return;
    m_hunspellWanted = bare;
    m_hunspellDue = false;
    m_pause.start();
}

void Speller::takeNextJob()
{
    if (m_working || m_state != State::Ready)
        return;
    // Asked again while the worker was on it: kept by now.
    if (!m_requested.isEmpty() && m_kept.contains(m_requested)) {
        const QString word = std::exchange(m_requested, QString());
        Q_EMIT adviceReady(adviceFor(word));
        askHunspellLater(word);
    }
    if (!m_requested.isEmpty()) {
        const QString word = std::exchange(m_requested, QString());
        m_working = true;
        // A new request means the person is typing on: Hunspell waits for the next pause, unless
        // prepare() asked for it.
        if (!m_hunspellDue) {
            m_pause.stop();
            m_hunspellWanted.clear();
        }
        std::shared_ptr<const Dictionary> dictionary = m_dictionary;
        std::shared_ptr<const Frequencies> frequencies = m_frequencies;
        QMetaObject::invokeMethod(m_worker, [this, word, dictionary, frequencies] {
            const Ranking ranking = rank(
                word, [&dictionary](QStringView candidate) { return dictionary->accepts(candidate); },
                *frequencies);
            QMetaObject::invokeMethod(this, [this, word, ranking] {
                m_working = false;
                keep(word, ranking);
                Q_EMIT adviceReady(adviceFor(word));
                askHunspellLater(word);
                takeNextJob();
            });
        });
        return;
    }
    if (m_hunspellWanted.isEmpty() || !m_hunspellDue)
        return;
    const QString word = std::exchange(m_hunspellWanted, QString());
    m_hunspellDue = false;
    m_working = true;
    std::shared_ptr<const Dictionary> dictionary = m_dictionary;
    QMetaObject::invokeMethod(m_worker, [this, word, dictionary] {
        const QStringList suggestions = dictionary->suggestions(word);
        QMetaObject::invokeMethod(this, [this, word, suggestions] {
            m_working = false;
            if (m_hunspell.size() >= MostKept)
                m_hunspell.clear();
            m_hunspell.insert(word, suggestions);
            if (m_kept.contains(word))
                Q_EMIT adviceReady(adviceFor(word));
            Q_EMIT prepared(word);
            takeNextJob();
        });
    });
}

} // namespace words
