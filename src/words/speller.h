#pragma once

#include "words/candidates.h"
#include "words/dictionary.h"

#include <QHash>
#include <QObject>
#include <QThread>

#include <memory>
#include <mutex>

namespace words {

// What the speller has to say about one word: the one answer the menu and the list of proposals
// both read. Worked out off the key path.
struct Advice
{
    QString word;          // the word asked about, marks stripped
    bool known = false;    // the dictionary accepts the word as typed
    QStringList proposals; // best first, at most MenuProposals; learned choices lead
    // Whether Space may replace the word by proposals.first() on its own (when the person has
    // switched that on): sure enough by the ranking's own margin.
    bool replaceOnSpace = false;
};

// The dictionary as the text area sees it: loaded on a worker thread so that neither the
// window's start nor a key waits for it, judgements kept, and Hunspell's slow proposals for a
// word computed ahead on the same worker. Lives on the user-interface thread.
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

    // Reads the dictionary of `folder` on the worker; stateChanged() tells when it is done.
    void load(const QString &folder = dictionaryFolder());
    State state() const { return m_state; }

    // Whether the dictionary knows the word, marks aside; empty when it cannot say at once (not
    // loaded yet, or busy on the worker), so that the caller asks again later.
    std::optional<bool> isKnown(QStringView word);

    // The advice for a word at once, when it can be had without waiting on the dictionary (kept
    // from an earlier request, or worked out now while the dictionary is free); empty
    // otherwise, and then adviceReady() follows for it.
    std::optional<Advice> adviceNow(QStringView word);
    // Works the advice for a word out on the worker; adviceReady() brings it.
    void requestAdvice(QStringView word);
    // The person took `chosen` for the typed word: it leads that word's proposals from now on,
    // for this session only.
    void learn(QStringView typed, const QString &chosen);

    // Up to `limit` proposals for the word: ours, then Hunspell's if they are ready.
    QStringList proposals(QStringView word, int limit = MenuProposals);
    // Our candidates alone; they take milliseconds.
    QList<Candidate> candidatesFor(QStringView word);
    // Starts Hunspell's own proposals for the word on the worker; prepared() tells when done.
    void prepare(const QString &word);
    bool isPrepared(const QString &word) const { return m_hunspell.contains(withoutMarks(word)); }

    const Dictionary *dictionary() const { return m_dictionary.get(); }

Q_SIGNALS:
    void stateChanged();
    void prepared(const QString &word);
    void adviceReady(const words::Advice &advice);

private:
    void takeNextPreparation();

    State m_state = State::Idle;
    QThread m_thread;
    QObject *m_worker = nullptr; // lives on m_thread
    std::shared_ptr<const Dictionary> m_dictionary;
    QHash<QString, bool> m_known;
    QHash<QString, QStringList> m_hunspell;
    QHash<QString, QString> m_learned; // typed word, marks stripped -> the proposal taken for it
    QStringList m_waiting;             // words waiting for Hunspell's proposals, newest last
    bool m_preparing = false;
};

} // namespace words
