#pragma once

#include "words/advice.h"
#include "words/candidates.h"
#include "words/dictionary.h"
#include "words/frequencies.h"
#include "words/session.h"

#include <QHash>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <memory>
#include <optional>

namespace words {

// The dictionary and the word counts as the text area sees them: read on a worker thread so that
// neither the window's start nor a key waits for them, judgements and advice kept, the advice for
// a word worked out on the same worker. Lives on the user-interface thread.
//
// The worker answers the newest request first; Hunspell's own proposals (hundreds of
// milliseconds, the dictionary held all along) are worked out only when nothing else waits and
// the person has paused, and only for a word whose list our candidates do not fill.
class Speller : public QObject
{
    Q_OBJECT
public:
    enum class State {
        Idle,
        Loading,
        Ready,
        Unavailable, // no dictionary, or one that could not be read
    };

    explicit Speller(QObject *parent = nullptr);
    ~Speller() override;

    // Reads the dictionary of `folder`, the word counts of `frequencies` and the counts of
    // neighbouring words of `pairs` on the worker; stateChanged() tells when it is done. Without
    // the counts the ranking goes on by the rules.
    void load(const QString &folder = dictionaryFolder(), const QString &frequencies = frequenciesFile(),
              const QString &pairs = pairsFile());
    // Takes a dictionary and counts read already (tests, benchmarks): the state changes at once.
    // `pairs` counts neighbouring words; without it the word before ranks nothing.
    void load(std::shared_ptr<const Dictionary> dictionary, std::shared_ptr<const Frequencies> frequencies,
              std::shared_ptr<const Pairs> pairs = {});
    State state() const { return m_state; }

    // Whether the dictionary knows the word, marks aside; empty when it cannot say at once (not
    // loaded yet, or busy on the worker), so that the caller asks again later.
    std::optional<bool> isKnown(QStringView word);

    // The advice for a word at once, when it can be had without waiting on the dictionary (kept
    // from an earlier request, or worked out now while the dictionary is free); empty
    // otherwise, and then adviceReady() follows for it. `before` is the text before the word
    // (its last word ranks the candidates); may be empty.
    std::optional<Advice> adviceNow(QStringView word, QStringView before = {});
    // Works the advice for a word out on the worker; adviceReady() brings it, and brings it again
    // when Hunspell's own proposals have been added. A newer request replaces one still waiting.
    void requestAdvice(QStringView word, QStringView before = {});
    // The person took `chosen` for the typed word: it leads that word's proposals from now on,
    // and the readings it took cost less once taken twice; for this session only.
    void learn(QStringView typed, const QString &chosen);

    // How long the person must pause before Hunspell's own proposals are worked out.
    static constexpr int HunspellPauseMs = 600;

Q_SIGNALS:
    void stateChanged();
    void adviceReady(const words::Advice &advice);

private:
    // The tests' way in (tests/support/spellerprobe.h): Hunspell's own proposals at once.
    friend class SpellerProbe;
    void prepare(const QString &word);
    bool isPrepared(const QString &word) const;

    // A request: the word, and the word before it.
    struct Asked
    {
        QString word;
        QString before;
        QString key() const { return before + u'\t' + word; }
    };
    Advice adviceFor(const Asked &asked) const;
    void keep(const Asked &asked, const Advice &ranking);
    bool wantsHunspell(const QString &key) const;
    void askHunspellLater(const Asked &asked);
    void takeNextJob();

    State m_state = State::Idle;
    QThread m_thread;
    QObject *m_worker = nullptr; // lives on m_thread
    std::shared_ptr<const Dictionary> m_dictionary;
    std::shared_ptr<const Frequencies> m_frequencies;
    std::shared_ptr<const Pairs> m_pairs;
    QHash<QString, bool> m_known;
    QHash<QString, Advice> m_kept;          // ranked, not presented; by Asked::key()
    QHash<QString, QStringList> m_hunspell; // Hunspell's own proposals, by the word
    Session m_session;                      // what the person's choices taught
    std::optional<Asked> m_requested;       // the newest word waiting for the worker's advice
    QString m_hunspellWanted;               // the word waiting for Hunspell's own proposals
    QString m_hunspellBefore;               // and the word before it
    bool m_hunspellDue = false;             // the pause is over, or prepare() asked
    bool m_working = false;                 // the worker is on a job
    QTimer m_pause;
};

} // namespace words
