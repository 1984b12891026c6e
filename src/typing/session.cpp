#include "typing/session.h"

#include "compose/transliteration.h"

#include <algorithm>

namespace typing {

namespace {

// Only plain Arabic letters make a word worth proposing for: harakat or tatweel mean the person
// wrote the word with care, and another script means it is not a word typed through the filter
// at all.
bool isPlainArabicLetter(QChar c)
{
    return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF && c.isLetter() && !words::isMark(c);
}

// The digits that chat spelling writes letters with (3 for ain, 7 for hah...). The filter leaves
// digits as they are typed, so they stand among the Arabic letters it made. 0 and 1 stand for no
// letter.
bool isChatDigit(QChar c)
{
    return c >= u'2' && c <= u'9';
}

const Word *wordOf(const State &state)
{
    return std::visit(
        [](const auto &s) -> const Word * {
            if constexpr (std::is_same_v<std::decay_t<decltype(s)>, Hidden>)
                return nullptr;
            else
                return &s.word;
        },
        state);
}

// The rows on screen, inert or not.
const QStringList *rowsOf(const State &state)
{
    if (const auto *waiting = std::get_if<Waiting>(&state))
        return &waiting->staleRows;
    if (const auto *showing = std::get_if<Showing>(&state))
        return &showing->rows;
    return nullptr;
}

bool showsRows(const State &state)
{
    const QStringList *rows = rowsOf(state);
    return rows && !rows->isEmpty();
}

// The rule of the automatic replacement: the advice is sure of its first proposal for this very
// word, which is not a word as typed.
bool surelyReplaced(const words::Advice &advice, const Word &word)
{
    return advice.replaceOnSpace && !advice.known && !advice.proposals.isEmpty() && advice.word == word.text;
}

void merge(Actions &into, const Actions &from)
{
    if (from.edit)
        into.edit = from.edit;
    into.taken = into.taken || from.taken;
    into.passOn = into.passOn || from.passOn;
    if (from.light)
        into.light = from.light;
    if (!from.ask.isEmpty())
        into.ask = from.ask;
    if (from.learned)
        into.learned = from.learned;
    if (from.callBackMs) {
        into.callBackMs = from.callBackMs;
        into.cancelCallBack = false;
    }
    if (from.cancelCallBack) {
        into.cancelCallBack = true;
        into.callBackMs = 0;
    }
    into.render = into.render || from.render;
    into.follow = into.follow || from.follow;
}

} // namespace

int codePoints(QStringView text)
{
    int points = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++points) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return points;
}

int unitsOfLast(QStringView before, int points)
{
    qsizetype at = before.size();
    for (; points > 0 && at > 0; --points) {
        --at;
        if (before[at].isLowSurrogate() && at > 0 && before[at - 1].isHighSurrogate())
            --at;
    }
    return int(before.size() - at);
}

View Session::view() const
{
    View view;
    if (const QStringList *rows = rowsOf(m_state))
        view.rows = *rows;
    if (const auto *showing = std::get_if<Showing>(&m_state))
        view.highlighted = showing->highlighted;
    if (const Word *word = wordOf(m_state))
        view.word = *word;
    view.waiting = isWaiting();
    view.preedit = m_preedit.text;
    return view;
}

Actions Session::setMode(bool on)
{
    m_options.mode = on;
    return outsideChange();
}

Actions Session::setList(bool on)
{
    m_options.list = on;
    Actions actions;
    if (!on) {
        // The advice stays for Space; only the rows go.
        if (auto *waiting = std::get_if<Waiting>(&m_state)) {
            waiting->staleRows.clear();
            waiting->held.drop();
        } else if (auto *showing = std::get_if<Showing>(&m_state)) {
            showing->rows.clear();
            showing->highlighted = -1;
        }
        actions.render = true;
    }
    if (!m_options.list && !m_options.replaceOnSpace)
        merge(actions, forget());
    return actions;
}

Actions Session::setReplaceOnSpace(bool on)
{
    m_options.replaceOnSpace = on;
    if (!m_options.list && !m_options.replaceOnSpace)
        return forget();
    return {};
}

Actions Session::key(const Key &key, const TextEnd &end)
{
    if (m_options.composing == Options::Composing::Preedit)
        return preeditKey(key);
    const bool plain = (key.modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain
        && (key.name == Key::Down || key.name == Key::Up || key.name == Key::Enter
            || key.name == Key::Escape)) {
        Actions taken = listKey(key.name);
        if (!taken.passOn) {
            taken.taken = true;
            return taken;
        }
    }
    // A key for the text: what the list held for rows to come would act on a state that has
    // moved on by the time they come.
    if (auto *waiting = std::get_if<Waiting>(&m_state))
        waiting->held.drop();
    const bool typesUnit = key.text.size() == 1 && key.text.front().isPrint()
                           && !(key.modifiers & (Qt::ControlModifier | Qt::MetaModifier));
    if (typesUnit)
        return typed(key.text.front().unicode(), end);
    Actions actions;
    actions.passOn = true;
    return actions;
}

Actions Session::typed(char16_t unit, const TextEnd &end)
{
    if (auto *waiting = std::get_if<Waiting>(&m_state))
        waiting->held.drop();
    const compose::KeyDecision decision = compose::filterKey(unit, m_options.mode, end.empty, end.last);
    Actions actions;
    actions.light = decision.taught;
    switch (decision.action) {
    case compose::KeyDecision::Insert:
        actions.edit = Edit{0, 0, QString(QChar(decision.key)), false, false};
        break;
    case compose::KeyDecision::Discard:
        break;
    case compose::KeyDecision::ReplaceLast: {
        Edit edit{0, 0, {}, true, true};
        // A last unit that no row names comes back unchanged: the text (and its undo history)
        // is left alone rather than cutting a unit that might be half of a surrogate pair. The
        // caret still goes to the end.
        if (decision.text != QString(QChar(end.last))) {
            edit.deletePoints = 1;
            edit.deleteUnits = 1;
            edit.insert = decision.text;
        }
        actions.edit = edit;
        break;
    }
    }
    return actions;
}

Actions Session::listKey(Key::Name key)
{
    Actions pass;
    pass.passOn = true;
    if (!showsRows(m_state))
        return pass;
    if (key == Key::Escape)
        return dismiss();
    if (auto *waiting = std::get_if<Waiting>(&m_state)) {
        // Rows of the word before: only Down leads into them (Up and Enter with nothing
        // highlighted are the text's), and whatever follows it waits with it.
        if (key != Key::Down && waiting->held.isEmpty())
            return pass;
        waiting->held.hold(key);
        return {};
    }
    Actions actions;
    if (!act(key, actions))
        return pass;
    return actions;
}

bool Session::act(Key::Name key, Actions &actions)
{
    auto *showing = std::get_if<Showing>(&m_state);
    if (!showing || showing->rows.isEmpty())
        return false;
    const int rows = int(showing->rows.size());
    const int lit = showing->highlighted;
    switch (key) {
    case Key::Down:
        showing->highlighted = std::min(lit + 1, rows - 1);
        actions.render = true;
        return true;
    case Key::Up:
        if (lit < 0)
            return false;
        showing->highlighted = lit - 1; // from the first row, back to the text
        actions.render = true;
        return true;
    case Key::Enter:
        if (lit < 0)
            return false;
        merge(actions, pick(lit));
        return true;
    default:
        return false;
    }
}

Actions Session::pick(int row)
{
    const auto *showing = std::get_if<Showing>(&m_state);
    if (!showing)
        return {};
    const QString proposal = showing->rows.value(row);
    const Word word = showing->word;
    if (proposal.isEmpty() || word.text.isEmpty())
        return {};
    Actions actions = forget();
    actions.learned = std::pair(word.text, proposal);
    if (m_options.composing == Options::Composing::Preedit) {
        // The row goes into the text in place of the preedit, and the next word starts afresh.
        actions.edit = Edit{0, 0, proposal, false, true};
        actions.render = true;
        m_preedit = {};
        return actions;
    }
    // The list shows only while the caret stands right after its word.
    actions.edit = Edit{codePoints(word.text), int(word.text.size()), proposal, false, true};
    // No list for the word just taken.
    m_state = Dismissed{Word{word.start, proposal}};
    m_lastKeyStands = false;
    return actions;
}

Actions Session::forget()
{
    Actions actions;
    actions.render = !std::holds_alternative<Hidden>(m_state);
    actions.cancelCallBack = true;
    m_state = Hidden{};
    return actions;
}

Actions Session::dismiss()
{
    const Word *current = wordOf(m_state);
    const Word word = current ? *current : Word();
    Actions actions = forget();
    // The same word at the caret shows no list again until another key changes it, and, the
    // proposals refused, Space leaves it as it is.
    m_state = Dismissed{word};
    return actions;
}

Actions Session::afterKey(const Around &now, QStringView typed)
{
    Actions actions;
    if (typed == u" ") {
        if (std::optional<Edit> replacement = replacementBeforeSpace(now))
            actions.edit = replacement;
    }
    merge(actions, evaluate(now));
    return actions;
}

Actions Session::sourceReady(const Around &now)
{
    if (!m_lastKeyStands)
        return {};
    return evaluate(now);
}

// After every key: the list follows the word at the caret, is asked for anew, or goes.
Actions Session::evaluate(const Around &now)
{
    m_lastKeyStands = true;
    const bool wanted = (m_options.list || m_options.replaceOnSpace) && m_options.mode && now.canAdvise;
    const std::optional<Word> word = wanted && !now.selection ? wordBefore(now) : std::nullopt;
    if (!word)
        return forget();
    const Word *current = wordOf(m_state);
    Actions actions;
    if (current && *current == *word) {
        actions.follow = showsRows(m_state);
        return actions;
    }
    // Typed on in the same word: the rows stay in place, inert, until the new ones come.
    const bool typedOn = showsRows(m_state) && current->start == word->start;
    Waiting waiting{*word, typedOn ? *rowsOf(m_state) : QStringList(), {}};
    actions.render = true;
    actions.ask = word->text;
    if (typedOn)
        actions.callBackMs = StaleMs;
    else
        actions.cancelCallBack = true;
    m_state = std::move(waiting);
    return actions;
}

std::optional<Edit> Session::replacementBeforeSpace(const Around &now) const
{
    // Space just went in after the word: the word becomes its first proposal when the advice is
    // sure of it, as an edit of its own, so that an undo takes back only the replacement.
    const auto *showing = std::get_if<Showing>(&m_state);
    if (!m_options.replaceOnSpace || !m_options.mode || !showing)
        return std::nullopt;
    const words::Advice &advice = showing->advice;
    const Word &word = showing->word;
    if (!surelyReplaced(advice, word))
        return std::nullopt;
    const int end = word.start + int(word.text.size());
    if (now.selection || now.caret != end + 1 || !now.before.endsWith(word.text + u' '))
        return std::nullopt;
    return Edit{codePoints(word.text) + 1, int(word.text.size()) + 1, advice.proposals.first() + u' ', false,
                true};
}

Actions Session::adviceArrived(const words::Advice &advice)
{
    // Advice for a word typed over since, or asked for by someone else, is not for the list.
    const Word *current = wordOf(m_state);
    if (!current || std::holds_alternative<Dismissed>(m_state) || advice.word != current->text)
        return {};
    const Word word = *current;
    // A second answer for the same word (Hunspell's own proposals added later) keeps the row the
    // person has highlighted, wherever it now stands.
    QString highlighted;
    if (const auto *showing = std::get_if<Showing>(&m_state))
        highlighted = showing->rows.value(showing->highlighted);
    HeldKeys held;
    if (auto *waiting = std::get_if<Waiting>(&m_state))
        held = std::move(waiting->held);

    Actions actions;
    actions.render = true;
    actions.cancelCallBack = true;
    if (!m_options.list || advice.proposals.isEmpty()) {
        m_state = Showing{word, advice, {}, -1};
        return actions;
    }
    const QStringList rows = advice.proposals.mid(0, ListRows);
    int lit = highlighted.isEmpty() ? -1 : int(rows.indexOf(highlighted));
    // With a preedit, what Space would replace the word by is the row Space commits, so it is
    // shown highlighted from the start.
    if (lit < 0 && m_options.composing == Options::Composing::Preedit && m_options.replaceOnSpace
        && surelyReplaced(advice, word))
        lit = 0;
    m_state = Showing{word, advice, rows, lit};
    actions.follow = true;
    // The keys that waited for these rows act on them now; one the rows cannot take (Enter with
    // nothing highlighted) is dropped with those after it.
    for (const Key::Name key : held.take()) {
        if (!act(key, actions))
            break;
    }
    return actions;
}

Actions Session::deadlinePassed()
{
    auto *waiting = std::get_if<Waiting>(&m_state);
    if (!waiting || (waiting->staleRows.isEmpty() && waiting->held.isEmpty()))
        return {};
    // The rows never came in time: the rows of the word before go, and the keys held for the
    // new ones with them. The rows still show if the advice comes later.
    waiting->staleRows.clear();
    waiting->held.drop();
    Actions actions;
    actions.render = true;
    return actions;
}

Actions Session::outsideChange()
{
    m_lastKeyStands = false;
    return forget();
}

Actions Session::clicked(int row)
{
    if (!std::holds_alternative<Showing>(m_state))
        return {};
    return pick(row);
}

std::optional<Word> Session::wordBefore(const Around &around)
{
    const QString text = around.next.isNull() ? around.before : around.before + around.next;
    const qsizetype at = around.before.size();
    const std::optional<words::WordSpan> span = words::wordAt(text, at);
    if (!span || !span->judged || span->start + span->length != at || span->length < 2
        || (span->start == 0 && around.cut))
        return std::nullopt;
    const QStringView word = QStringView(text).sliced(span->start, span->length);
    // Letters and chat digits; a run of digits alone is a number, not a word.
    if (!std::all_of(word.begin(), word.end(),
                     [](QChar c) { return isPlainArabicLetter(c) || isChatDigit(c); })
        || std::none_of(word.begin(), word.end(), isPlainArabicLetter))
        return std::nullopt;
    // Half a character beside it: the text is broken there, not a word.
    if ((span->start > 0 && text.at(span->start - 1).isSurrogate())
        || (at < text.size() && text.at(at).isSurrogate()))
        return std::nullopt;
    return Word{around.caret - int(at - span->start), word.toString()};
}

} // namespace typing
