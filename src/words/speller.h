#pragma once

#include "words/candidates.h"
#include "words/dictionary.h"

#include <QHash>
#include <QObject>
#include <QThread>

#include <memory>
#include <mutex>

namespace words {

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

private:
    void takeNextPreparation();

    State m_state = State::Idle;
    QThread m_thread;
    QObject *m_worker = nullptr; // lives on m_thread
    std::shared_ptr<const Dictionary> m_dictionary;
    QHash<QString, bool> m_known;
    QHash<QString, QStringList> m_hunspell;
    QStringList m_waiting; // words waiting for Hunspell's proposals, newest last
    bool m_preparing = false;
};

} // namespace words
