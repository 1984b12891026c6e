#include "words/session.h"

#include "words/candidates.h"
#include "words/rules.h"

#include <iterator>

namespace words {

namespace {

// The choices kept for at most this many typed forms: a long session must not grow them without
// end.
constexpr qsizetype MostChoices = 50000;

bool sameText(const char16_t *a, const char16_t *b)
{
    return QStringView(a) == QStringView(b);
}

// Two rows read the same letters in the same place of a word: rival readings of them.
bool rivals(const Rule &a, const Rule &b)
{
    return a.at == b.at && sameText(a.typed, b.typed);
}

} // namespace

void Session::learn(QStringView typed, const QString &chosen)
{
    const QString bare = withoutMarks(typed);
    if (bare.isEmpty() || chosen.isEmpty())
        return;
    if (m_choices.size() >= MostChoices)
        m_choices.clear();
    m_choices.insert(bare, chosen);
    for (int rule : rulesTaken(bare, chosen)) {
        if (isLearnedReading(ruleAt(rule)))
            ++m_taken[rule];
    }
    m_changesCosts = false;
    for (auto it = m_taken.cbegin(); it != m_taken.cend() && !m_changesCosts; ++it)
        m_changesCosts = costChange(it.key()) != 0;
}

QString Session::choiceFor(QStringView typed) const
{
    return m_choices.value(withoutMarks(typed));
}

int Session::costChange(int rule) const
{
    if (rule < 0 || rule >= RuleCount || m_taken.isEmpty())
        return 0;
    // The reading of these letters the person has made theirs: taken often enough, and more often
    // than any other.
    int learned = -1;
    int most = 0;
    bool tie = false;
    for (auto it = m_taken.cbegin(); it != m_taken.cend(); ++it) {
        if (!rivals(ruleAt(it.key()), ruleAt(rule)))
            continue;
        if (it.value() > most) {
            most = it.value();
            learned = it.key();
            tie = false;
        } else if (it.value() == most) {
            tie = true;
        }
    }
    if (learned < 0 || tie || most < ReadingLearnedAfter)
        return 0;
    return learned == rule ? -LearnedReadingBonus : LearnedReadingBonus;
}

} // namespace words
