#include "imcore/session.h"

#include "compose/transliteration.h"
#include "words/candidates.h"

namespace imcore {

namespace {

// A key that belongs to the word: a Latin letter or the hyphen, which the filter turns into an
// Arabic letter, or a digit, which chat spelling writes for a letter (3 for ع) and which
// therefore never picks a row, as it would in a list of numbered proposals.
bool isWordKey(char32_t c)
{
    if (c >= u'0' && c <= u'9')
        return true;
    return c < 0x80 && compose::transliterate(char16_t(c)) != char16_t(c);
}

Actions handedOn()
{
    Actions actions;
    actions.passOn = true;
    return actions;
}

Actions changed(const QString &commit = {})
{
    Actions actions;
    actions.commit = commit;
    actions.changed = true;
    return actions;
}

} // namespace

QString Session::latin() const
{
    QString keys;
    for (const Segment &segment : m_segments)
        keys += segment.keys;
    return keys;
}

Actions Session::key(const Key &key)
{
    if (key.name == Key::Modifier)
        return handedOn();
    if (key.command)
        return commitAndPass();
    switch (key.name) {
    case Key::Character:
        if (key.character == u' ')
            return commitChoice(QStringLiteral(" "));
        if (key.character == u'\'' || isWordKey(key.character))
            return typeLetter(key.character);
        return commitAndPass();
    case Key::Space:
        return commitChoice(QStringLiteral(" "));
    case Key::Enter:
        return commitChoice({});
    case Key::Escape:
        return escape();
    case Key::Backspace:
        return backspace();
    case Key::Down:
        return move(1);
    case Key::Up:
        return move(-1);
    case Key::Tab:
    case Key::Left:
    case Key::Right:
    case Key::Other:
    case Key::Modifier:
        break;
    }
    return commitAndPass();
}

Actions Session::typeLetter(char32_t c)
{
    const char16_t typed = char16_t(c);
    if (typed == u'\'' && m_preedit.isEmpty()) {
        // The apostrophe step needs a letter before it; outside a word the apostrophe is the
        // application's, whose text before the caret the session does not know.
        return handedOn();
    }
    const compose::KeyDecision decision = compose::filterKey(
        typed, true, m_preedit.isEmpty(), m_preedit.isEmpty() ? u'\0' : m_preedit.back().unicode());
    switch (decision.action) {
    case compose::KeyDecision::Insert:
        m_preedit += QChar(decision.key);
        m_segments.append({QString(QChar(typed)), 1});
        break;
    case compose::KeyDecision::ReplaceLast:
        // The preedit is the whole text the apostrophe step sees, and its last unit belongs to
        // the last segment.
        m_preedit.chop(1);
        m_preedit += decision.text;
        m_segments.last().keys += QChar(typed);
        m_segments.last().units += decision.text.size() - 1;
        break;
    case compose::KeyDecision::Discard:
        // An apostrophe after a letter that no row names changes nothing, but it was typed.
        m_segments.last().keys += QChar(typed);
        return {};
    }
    return wordChanged();
}

Actions Session::backspace()
{
    if (m_preedit.isEmpty())
        return handedOn();
    qsizetype units = 1;
    if (m_preedit.size() >= 2 && m_preedit.back().isLowSurrogate()
        && m_preedit.at(m_preedit.size() - 2).isHighSurrogate())
        units = 2;
    m_preedit.chop(units);
    while (units > 0 && !m_segments.isEmpty()) {
        Segment &last = m_segments.last();
        const qsizetype taken = std::min(units, last.units);
        last.units -= taken;
        units -= taken;
        if (last.units == 0)
            m_segments.removeLast();
    }
    return wordChanged();
}

Actions Session::wordChanged()
{
    Actions actions = changed();
    m_heldSteps = 0;
    const QString word = words::withoutMarks(m_preedit);
    if (word.isEmpty()) {
        m_list = {};
        return actions;
    }
    m_list = {List::Waiting, word, {}, -1};
    actions.askAdvice = word;
    return actions;
}

Actions Session::adviceArrived(const words::Advice &advice)
{
    if (m_list.shape != List::Waiting || advice.word != m_list.word)
        return {};
    Actions actions = changed();
    m_list.rows = advice.proposals.mid(0, ListRows);
    if (m_list.rows.isEmpty()) {
        m_list.shape = List::Hidden;
        return actions;
    }
    m_list.shape = List::Showing;
    // Only a proposal sure enough to replace the word on Space is highlighted before the person
    // moves: otherwise Space keeps what was typed.
    m_list.highlighted = advice.replaceOnSpace ? 0 : -1;
    const int steps = m_heldSteps;
    m_heldSteps = 0;
    if (steps != 0)
        move(steps);
    return actions;
}

Actions Session::move(int step)
{
    if (m_preedit.isEmpty())
        return handedOn();
    if (m_list.shape == List::Waiting) {
        m_heldSteps += step;
        return {};
    }
    if (m_list.shape != List::Showing)
        return {};
    // "Nothing highlighted" is one stop of the ring, so that Up from the first row goes back to
    // the word as typed.
    const int stops = int(m_list.rows.size()) + 1;
    const int at = m_list.highlighted + 1;
    m_list.highlighted = ((at + step) % stops + stops) % stops - 1;
    return changed();
}

Actions Session::escape()
{
    if (m_preedit.isEmpty())
        return handedOn();
    if (m_list.shape == List::Dismissed) {
        Actions actions = changed(latin());
        clear();
        return actions;
    }
    m_list = {List::Dismissed, m_list.word, {}, -1};
    m_heldSteps = 0;
    return changed();
}

Actions Session::commitChoice(const QString &tail)
{
    if (m_preedit.isEmpty())
        return handedOn();
    Actions actions = changed();
    if (m_list.shape == List::Showing && m_list.highlighted >= 0) {
        const QString &chosen = m_list.rows.at(m_list.highlighted);
        actions.learned = std::pair(m_list.word, chosen);
        actions.commit = chosen + tail;
    } else {
        actions.commit = m_preedit + tail;
    }
    clear();
    return actions;
}

Actions Session::click(int row)
{
    if (m_list.shape != List::Showing || row < 0 || row >= m_list.rows.size())
        return {};
    const QString chosen = m_list.rows.at(row);
    Actions actions = changed(chosen);
    actions.learned = std::pair(m_list.word, chosen);
    clear();
    return actions;
}

Actions Session::commitAndPass()
{
    Actions actions = commitAll();
    actions.passOn = true;
    return actions;
}

Actions Session::commitAll()
{
    if (m_preedit.isEmpty() && m_list.shape == List::Hidden)
        return {};
    Actions actions = changed(m_preedit);
    clear();
    return actions;
}

void Session::clear()
{
    m_preedit.clear();
    m_segments.clear();
    m_list = {};
    m_heldSteps = 0;
}

} // namespace imcore
