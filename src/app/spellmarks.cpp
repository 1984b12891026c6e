#include "app/spellmarks.h"

#include "words/candidates.h"
#include "words/speller.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

// Long enough that a burst of typing is judged once, short enough that a mark appears as the
// caret leaves a word.
constexpr int SettleMs = 40;
// When the dictionary is busy on the worker, ask again this much later.
constexpr int BusyRetryMs = 20;

} // namespace

SpellMarks::SpellMarks(QPlainTextEdit *edit, words::Speller *speller)
    : QObject(edit)
    , m_edit(edit)
    , m_speller(speller)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Started by the first change of a burst, not restarted by every key: a later change
        // only moves the deadline, which is checked here.
        const qint64 left = SettleMs - m_lastChange.elapsed();
        if (left > 0)
            m_timer.start(int(left));
        else
            update();
    });
    // Every one of these only restarts the timer: nothing is judged on the key path.
    connect(edit->document(), &QTextDocument::contentsChange, this, &SpellMarks::schedule);
    connect(edit, &QPlainTextEdit::cursorPositionChanged, this, &SpellMarks::schedule);
    connect(edit, &QPlainTextEdit::updateRequest, this, [this](const QRect &, int dy) {
        if (dy != 0)
            schedule();
    });
    connect(edit->verticalScrollBar(), &QScrollBar::valueChanged, this, &SpellMarks::schedule);
    connect(speller, &words::Speller::stateChanged, this, &SpellMarks::schedule);
}

void SpellMarks::schedule()
{
    if (!m_enabled)
        return;
    m_lastChange.start();
    if (!m_timer.isActive())
        m_timer.start(SettleMs);
}

void SpellMarks::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled) {
        update();
    } else {
        m_timer.stop();
        m_marks.clear();
        ++m_generation;
        m_edit->viewport()->update();
    }
}

QList<QPair<int, int>> SpellMarks::marks() const
{
    QList<QPair<int, int>> spans;
    for (const QTextCursor &mark : m_marks)
        spans.append({mark.selectionStart(), mark.selectionEnd()});
    return spans;
}

void SpellMarks::update()
{
    if (!m_enabled || !m_speller || m_speller->state() != words::Speller::State::Ready)
        return;
    QTextDocument *document = m_edit->document();
    const int documentEnd = document->characterCount() - 1;
    const int caret = m_edit->textCursor().position();

    // The text in view, and a word's length beyond it on both sides, so that a word cut by
    // the edge of the view is judged whole.
    const QRect view = m_edit->viewport()->rect();
    int first = documentEnd;
    int last = 0;
    for (const QPoint corner : {view.topLeft(), view.topRight(), view.bottomLeft(), view.bottomRight()}) {
        const int position = m_edit->cursorForPosition(corner).position();
        first = std::min(first, position);
        last = std::max(last, position);
    }
    const int from = std::max(0, first - int(words::LongestWord) - 1);
    const int to = std::min(documentEnd, last + int(words::LongestWord) + 1);
    QTextCursor range(document);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    const QString text = range.selectedText();

    bool busy = false;
    QList<QTextCursor> marks;
    for (const words::WordSpan &span : words::wordsIn(text)) {
        const int start = from + int(span.start);
        const int end = start + int(span.length);
        // A run cut by the edge of the range is longer than any word: not judged.
        if ((span.start == 0 && from > 0) || (span.start + span.length == text.size() && to < documentEnd))
            continue;
        if (!span.judged)
            continue;
        const QString word = text.mid(span.start, span.length);
        // The word being typed is judged once the caret has left it.
        if (caret >= start && caret <= end)
            continue;
        const std::optional<bool> known = m_speller->isKnown(word);
        if (!known) {
            busy = true;
            continue;
        }
        if (*known)
            continue;
        QTextCursor mark(document);
        mark.setPosition(start);
        mark.setPosition(end, QTextCursor::KeepAnchor);
        marks.append(mark);
    }
    const auto spans = [](const QList<QTextCursor> &list) {
        QList<QPair<int, int>> result;
        for (const QTextCursor &mark : list)
            result.append({mark.selectionStart(), mark.selectionEnd()});
        return result;
    };
    // Repainted only when the marks changed: a key alone leaves them to the area's own repaint.
    if (spans(marks) != spans(m_marks)) {
        m_marks = marks;
        ++m_generation;
        m_edit->viewport()->update();
    }
    if (busy)
        m_timer.start(BusyRetryMs);
}

std::optional<SpellMarks::Word> SpellMarks::wordAt(int position) const
{
    QTextDocument *document = m_edit->document();
    const QTextBlock block = document->findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    // Only the neighbourhood of the position: a paragraph may be a megabyte long.
    const int from = std::max(block.position(), position - int(words::LongestWord) - 1);
    const int to = std::min(block.position() + block.length() - 1, position + int(words::LongestWord) + 1);
    QTextCursor range(document);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    const QString text = range.selectedText();
    const std::optional<words::WordSpan> span = words::wordAt(text, position - from);
    if (!span || !span->judged)
        return std::nullopt;
    if ((span->start == 0 && from > block.position())
        || (span->start + span->length == text.size() && to < block.position() + block.length() - 1))
        return std::nullopt;
    return Word{from + int(span->start), int(span->length), text.mid(span->start, span->length)};
}

void SpellMarks::fillMenu(QMenu *menu, int position)
{
    QAction *firstStandard = menu->actions().value(0);
    const words::Speller::State state = m_speller ? m_speller->state() : words::Speller::State::Unavailable;
    if (state == words::Speller::State::Unavailable) {
        QAction *none = new QAction(tr("No Arabic dictionary found"), menu);
        none->setObjectName(u"noDictionary"_s);
        none->setEnabled(false);
        menu->addSeparator();
        menu->addAction(none);
        return;
    }
    if (m_enabled && state == words::Speller::State::Ready) {
        if (const std::optional<Word> word = wordAt(position)) {
            if (const std::optional<words::Advice> advice = m_speller->adviceNow(word->text))
                addProposals(menu, firstStandard, *word, advice->proposals);
            else
                waitForProposals(menu, firstStandard, *word);
        }
    }
    menu->addSeparator();
    QAction *toggle = new QAction(tr("Underline unknown Arabic words"), menu);
    toggle->setObjectName(u"spellMarks"_s);
    toggle->setCheckable(true);
    toggle->setChecked(m_enabled);
    connect(toggle, &QAction::toggled, this, &SpellMarks::setEnabled);
    menu->addAction(toggle);
}

void SpellMarks::addProposals(QMenu *menu, QAction *before, const Word &word, const QStringList &proposals)
{
    for (int i = 0; i < proposals.size(); ++i) {
        QAction *action = new QAction(proposals[i], menu);
        action->setObjectName(u"proposal%1"_s.arg(i));
        connect(action, &QAction::triggered, this,
                [this, word, proposal = proposals[i]] { replace(word, proposal); });
        menu->insertAction(before, action);
    }
    if (!proposals.isEmpty())
        menu->insertSeparator(before);
}

namespace {

// The keys of a menu opened before its proposals were in: held until they are, then given to the
// menu, so that Down and Enter pressed at once land on the first proposal as they would have,
// never on the item that happened to be first meanwhile. Escape is never held.
class HeldKeys : public QObject
{
public:
    explicit HeldKeys(QMenu *menu)
        : QObject(menu)
        , m_menu(menu)
    {
        menu->installEventFilter(this);
    }

    bool isReleased() const { return m_released; }

    void release()
    {
        m_released = true;
        m_menu->removeEventFilter(this);
        for (const auto &[key, modifiers, text] : std::exchange(m_keys, {})) {
            QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
            QCoreApplication::sendEvent(m_menu, &press);
            if (!m_menu->isVisible())
                break;
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            m_keys.clear();
            return false;
        }
        m_keys.append({key->key(), key->modifiers(), key->text()});
        return true;
    }

private:
    struct Key
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    QMenu *m_menu;
    QList<Key> m_keys;
    bool m_released = false;
};

// How long a menu waits for its proposals before it lets its keys go without them.
constexpr int ProposalsWaitMs = 3000;

} // namespace

// The dictionary is busy on the worker: the menu opens at once with a line that says the
// proposals are coming, and they take its place when the worker brings them.
void SpellMarks::waitForProposals(QMenu *menu, QAction *before, const Word &word)
{
    QAction *waiting = new QAction(tr("Looking for proposals\u2026"), menu);
    waiting->setObjectName(u"waitingForProposals"_s);
    waiting->setEnabled(false);
    menu->insertAction(before, waiting);
    auto *held = new HeldKeys(menu);
    auto *giveUp = new QTimer(held);
    giveUp->setSingleShot(true);
    const QString bare = words::withoutMarks(word.text);
    const auto done = [this, menu, before, waiting, held, word, bare](const words::Advice *advice) {
        if (held->isReleased() || (advice && advice->word != bare))
            return;
        delete waiting;
        if (advice)
            addProposals(menu, before, word, advice->proposals);
        held->release();
    };
    connect(m_speller, &words::Speller::adviceReady, held,
            [done](const words::Advice &advice) { done(&advice); });
    connect(giveUp, &QTimer::timeout, held, [done] { done(nullptr); });
    giveUp->start(ProposalsWaitMs);
    m_speller->requestAdvice(word.text);
}

void SpellMarks::replace(const Word &word, const QString &proposal)
{
    QTextCursor cursor(m_edit->document());
    // The word may have changed while the menu was open: replace only what is still there.
    cursor.setPosition(word.start);
    cursor.setPosition(word.start + word.length, QTextCursor::KeepAnchor);
    if (cursor.selectedText() != word.text)
        return;
    cursor.beginEditBlock();
    cursor.insertText(proposal);
    cursor.endEditBlock();
    m_edit->setTextCursor(cursor);
    // The choice leads the word's proposals from now on, in the menu and in the list.
    if (m_speller)
        m_speller->learn(word.text, proposal);
}
