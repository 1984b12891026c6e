#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace words {

// What the person has taught the advice in this session, and nothing is written to disk: the
// proposal taken for each typed form, and how often each reading of a chat digit, sign or word
// ending was taken. A plain value, not shared between threads: its owner (the speller, an input
// method's worker) serialises the calls, and hands a copy to whoever ranks on another thread.
// One session may serve every input field of its owner.
class Session
{
public:
    // The person took `chosen` for `typed` (both as written, marks allowed).
    void learn(QStringView typed, const QString &chosen);
    // The proposal taken last for the typed form, marks aside; empty when none was.
    QString choiceFor(QStringView typed) const;
    // What the person's choices change in the cost of a row (by its index in ruleAt()): less for
    // a reading taken at least ReadingLearnedAfter times and more often than any other reading of
    // the same letters in the same place, more for those other readings; 0 otherwise.
    int costChange(int rule) const;
    // Whether any reading has been taken often enough to change a cost.
    bool changesCosts() const { return m_changesCosts; }

    // Two choices of the same reading make it the person's; one may be a slip.
    static constexpr int ReadingLearnedAfter = 2;
    // What a learned reading costs less, and its rivals more, in tenths: more than the costs that
    // separate the regional readings of a digit, so that the person's reading comes first unless
    // the other word is used many times as often.
    static constexpr int LearnedReadingBonus = 15;

private:
    QHash<QString, QString> m_choices; // typed form, marks stripped -> the proposal taken
    QHash<int, int> m_taken;           // row of Rules -> how often a choice took it
    bool m_changesCosts = false;
};

} // namespace words
