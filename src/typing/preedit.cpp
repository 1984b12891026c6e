// The session with a preedit, as input method frameworks show one: the word in the making is the
// session's own until it is committed, so nothing typed waits on the application's text.
#include "typing/session.h"

#include "compose/transliteration.h"

namespace typing {

namespace {

// A key that belongs to the word: a Latin letter or the hyphen, which the filter turns into an
// Arabic letter, or a digit, which chat spelling writes for a letter (3 for ain) and which
// therefore never picks a row, as it would in a list of numbered proposals.
bool isWordKey(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return true;
    return c < 0x80 && compose::transliterate(c) != c;
}

Actions passedOn()
{
    Actions actions;
    actions.passOn = true;
    return actions;
}

Actions taken()
{
    Actions actions;
    actions.taken = true;
    return actions;
}

} // namespace

QString Session::typedKeys() const
{
    QString keys;
    for (const Composition::Run &run : m_preedit.runs)
        keys += run.keys;
    return keys;
}

Actions Session::preeditKey(const Key &key)
{
    if (key.name == Key::Modifier)
        return passedOn();
    if (key.isCommand())
        return commitAsItStands({}, true);
    const bool empty = m_preedit.text.isEmpty();
    switch (key.name) {
    case Key::Character: {
        const char16_t unit = key.text.size() == 1 ? key.text.front().unicode() : 0;
        if (unit == u' ')
            return empty ? passedOn() : commitChoice(QStringLiteral(" "));
        // The apostrophe step needs a letter before it; outside a word the apostrophe is the
        // application's, whose text before the caret the session does not know.
        if (isWordKey(unit) || (unit == u'\'' && !empty))
            return compose(unit);
        return commitAsItStands({}, true);
    }
    case Key::Space:
        return empty ? passedOn() : commitChoice(QStringLiteral(" "));
    case Key::Enter:
        if (empty)
            return passedOn();
        if (auto *waiting = std::get_if<Waiting>(&m_state); waiting && !waiting->held.isEmpty()) {
            // Down came first, for rows still to come: Enter takes the row it will highlight.
            waiting->held.hold(Key::Enter);
            return taken();
        }
        return commitChoice({});
    case Key::Escape:
        return empty ? passedOn() : escapeInPreedit();
    case Key::Backspace:
        return empty ? passedOn() : eraseLastPoint();
    case Key::Down:
    case Key::Up: {
        if (empty)
            return passedOn();
        if (auto *waiting = std::get_if<Waiting>(&m_state)) {
            // For the rows to come, whether or not the word before's still show.
            waiting->held.hold(key.name);
            return taken();
        }
        // The rows cannot take it (Up with none highlighted, no rows): the caret stays in the
        // word, which is not the application's to move through yet.
        Actions actions = taken();
        act(key.name, actions);
        return actions;
    }
    case Key::Tab:
    case Key::Left:
    case Key::Right:
    case Key::Modifier:
    case Key::Other:
        break;
    }
    return commitAsItStands({}, true);
}

Actions Session::compose(char16_t unit)
{
    Composition &preedit = m_preedit;
    const bool empty = preedit.text.isEmpty();
    const compose::KeyDecision decision =
        compose::filterKey(unit, m_options.mode, empty, empty ? u'\0' : preedit.text.back().unicode());
    switch (decision.action) {
    case compose::KeyDecision::Insert:
        preedit.text += QChar(decision.key);
        preedit.runs.append({QString(QChar(unit)), 1});
        break;
    case compose::KeyDecision::ReplaceLast:
        // The preedit is the whole text the apostrophe step sees, and its last unit belongs to
        // the last run.
        preedit.text.chop(1);
        preedit.text += decision.text;
        preedit.runs.last().keys += QChar(unit);
        preedit.runs.last().units += decision.text.size() - 1;
        break;
    case compose::KeyDecision::Discard:
        // An apostrophe after a letter that no row names changes nothing, but it was typed.
        preedit.runs.last().keys += QChar(unit);
        return taken();
    }
    return composed();
}

Actions Session::eraseLastPoint()
{
    Composition &preedit = m_preedit;
    qsizetype units = unitsOfLast(preedit.text, 1);
    preedit.text.chop(units);
    while (units > 0 && !preedit.runs.isEmpty()) {
        Composition::Run &last = preedit.runs.last();
        const qsizetype erased = std::min(units, last.units);
        last.units -= erased;
        units -= erased;
        if (last.units == 0)
            preedit.runs.removeLast();
    }
    return composed();
}

// The preedit changed: the list follows it as it would the word before the caret in a text.
Actions Session::composed()
{
    Around around;
    around.before = m_preedit.text;
    around.caret = int(m_preedit.text.size());
    around.canAdvise = true; // the source answers once it can; the letters need no answer
    Actions actions = evaluate(around);
    actions.taken = true;
    actions.render = true;
    return actions;
}

Actions Session::escapeInPreedit()
{
    // Escape means "not this": the first refuses the proposals, the second the Arabic letters.
    if (std::holds_alternative<Dismissed>(m_state)) {
        Actions actions = forget();
        actions.edit = Edit{0, 0, typedKeys(), false, true};
        actions.taken = true;
        actions.render = true;
        m_preedit = {};
        return actions;
    }
    Actions actions = dismiss();
    actions.taken = true;
    actions.render = true;
    return actions;
}

Actions Session::commitChoice(const QString &tail)
{
    const auto *showing = std::get_if<Showing>(&m_state);
    if (!showing || showing->highlighted < 0)
        return commitAsItStands(tail, false);
    Actions actions = pick(showing->highlighted);
    actions.edit->insert += tail;
    actions.taken = true;
    return actions;
}

Actions Session::commitAsItStands(const QString &tail, bool passOn)
{
    const bool shown = !m_preedit.text.isEmpty() || !std::holds_alternative<Hidden>(m_state);
    Actions actions = forget();
    actions.render = shown;
    if (!m_preedit.text.isEmpty() || !tail.isEmpty())
        actions.edit = Edit{0, 0, m_preedit.text + tail, false, true};
    m_preedit = {};
    actions.taken = !passOn;
    actions.passOn = passOn;
    return actions;
}

Actions Session::leave()
{
    if (m_options.composing == Options::Composing::InText)
        return outsideChange();
    return commitAsItStands({}, false);
}

} // namespace typing
