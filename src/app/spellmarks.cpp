#include "app/spellmarks.h"

#include "app/memo.h"
#include "typing/session.h"
#include "words/candidates.h"
#include "words/speller.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Long enough that a burst of typing is judged once, short enough that a mark appears as the
// caret leaves a word.
constexpr int SettleMs = 40;
// When the dictionary is busy on the worker, ask again this much later.
constexpr int BusyRetryMs = 20;

} // namespace

SpellMarks::SpellMarks(Memo *edit, words::Speller *speller)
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
    connect(edit->document(), &QTextDocument::contentsChange, this, [this](int position, int, int) {
        m_editedFrom = std::min(m_editedFrom, position);
        schedule();
    });
    connect(edit, &QPlainTextEdit::cursorPositionChanged, this, &SpellMarks::schedule);
    connect(edit, &QPlainTextEdit::updateRequest, this, [this](const QRect &, int dy) {
        if (dy != 0)
            schedule();
    });
    connect(edit->verticalScrollBar(), &QScrollBar::valueChanged, this, &SpellMarks::schedule);
    connect(speller, &words::Speller::stateChanged, this, &SpellMarks::schedule);
    edit->setPaintHook([this](const QRect &area) { paint(area); });
    connect(edit, &Memo::menuOpening, this, &SpellMarks::fillMenu);
    // The waves' places hold for one layout of the text.
    edit->installEventFilter(this);
}

bool SpellMarks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        m_waves.clear();
    return QObject::eventFilter(watched, event);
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
        m_waves.clear();
        m_edit->viewport()->update();
    }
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
        m_waves.clear();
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
            if (const std::optional<words::Advice> advice =
                    m_speller->adviceNow(word->text, paragraphBefore(m_edit->document(), word->start)))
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

// The keys of a menu opened before its proposals were in, by the typing engine's rule for rows
// still to come: Down, Up and Enter are held until the proposals are in, then given to the
// menu, so that Down and Enter pressed at once land on the first proposal as they would have,
// never on the item that happened to be first meanwhile. Any other key drops them and does what
// it always does; proposals that never come drop them too.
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

    // The proposals are in (`came`), or will not come.
    void release(bool came)
    {
        m_released = true;
        m_menu->removeEventFilter(this);
        if (!came) {
            m_keys.drop();
            return;
        }
        for (const typing::Key::Name key : m_keys.take()) {
            const int qtKey = key == typing::Key::Down ? Qt::Key_Down
                              : key == typing::Key::Up ? Qt::Key_Up
                                                       : Qt::Key_Return;
            QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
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
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const int code = key->key();
        if (plain
            && (code == Qt::Key_Down || code == Qt::Key_Up || code == Qt::Key_Return
                || code == Qt::Key_Enter)) {
            m_keys.hold(code == Qt::Key_Down ? typing::Key::Down
                        : code == Qt::Key_Up ? typing::Key::Up
                                             : typing::Key::Enter);
            return true;
        }
        m_keys.drop();
        return false;
    }

private:
    QMenu *m_menu;
    typing::HeldKeys m_keys;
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
        held->release(advice != nullptr);
    };
    connect(m_speller, &words::Speller::adviceReady, held,
            [done](const words::Advice &advice) { done(&advice); });
    connect(giveUp, &QTimer::timeout, held, [done] { done(nullptr); });
    giveUp->start(ProposalsWaitMs);
    m_speller->requestAdvice(word.text, paragraphBefore(m_edit->document(), word.start));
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

// The desktop's spelling underline, a red wave under each marked word, drawn over the text
// rather than through the text's formats so that the text itself is drawn only once. Only the
// paragraphs in the area being repainted are visited, and only the marks in them drawn.
void SpellMarks::paint(const QRect &area)
{
    if (!m_enabled)
        return;
    const QList<QTextCursor> &marks = m_marks;
    if (m_waves.size() != std::size_t(marks.size())) {
        m_waves.assign(std::size_t(marks.size()), Wave());
    } else if (m_editedFrom != INT_MAX) {
        // The text runs right to left from the right edge of each line, so a word stays where it
        // was as long as its line starts at the same place and nothing before the word's end
        // changed: an edit moves only what comes after it.
        for (Wave &wave : m_waves) {
            if (m_editedFrom < wave.to)
                wave.known = false;
        }
    }
    m_editedFrom = INT_MAX;
    if (marks.isEmpty())
        return;

    std::optional<QPainter> painter;
    const qreal underline = QFontMetricsF(m_edit->font()).underlinePos();
    // Down from the first paragraph in view, each placed under the one before, as the area draws
    // its text: asking for a paragraph's place on its own walks down from the top every time.
    QPointF offset = m_edit->contentOffset();
    for (QTextBlock block = m_edit->firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = m_edit->blockBoundingRect(block).translated(offset);
        offset.ry() += box.height();
        if (box.top() > area.bottom())
            break;
        const QTextLayout *layout = block.layout();
        if (box.bottom() < area.top() || !block.isVisible() || !layout || layout->lineCount() == 0)
            continue;
        const int blockStart = block.position();
        const int blockEnd = blockStart + block.length() - 1;
        // The marks come in the document's order: the paragraph's are found by halving, and its
        // lines are walked once.
        const auto first =
            std::partition_point(marks.begin(), marks.end(), [blockStart](const QTextCursor &mark) {
                return mark.selectionEnd() <= blockStart;
            });
        int lineIndex = 0;
        for (auto mark = first; mark != marks.end() && mark->selectionStart() < blockEnd; ++mark) {
            const int from = mark->selectionStart();
            const int to = mark->selectionEnd();
            while (lineIndex + 1 < layout->lineCount()
                   && blockStart + layout->lineAt(lineIndex).textStart()
                              + layout->lineAt(lineIndex).textLength()
                          <= from)
                ++lineIndex;
            Wave &wave = m_waves[std::size_t(mark - marks.begin())];
            for (int i = lineIndex; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const int lineStart = blockStart + line.textStart();
                if (lineStart >= to)
                    break;
                const qreal y = box.top() + line.y() + line.ascent() + underline;
                if (y + 2 < area.top() || y - 2 > area.bottom())
                    continue;
                // A word wrapped over two lines has a wave on each, worked out every time.
                const bool whole = lineStart <= from && lineStart + line.textLength() >= to;
                const bool kept = whole && wave.known && wave.line == i && wave.lineStart == lineStart
                                  && wave.lineWidth == line.width() && wave.from == from && wave.to == to;
                if (!kept) {
                    const qreal a = line.cursorToX(std::max(from, lineStart) - blockStart);
                    const qreal b = line.cursorToX(std::min(to, lineStart + line.textLength()) - blockStart);
                    wave = Wave{whole, i, lineStart, line.width(), from, to, std::min(a, b), std::max(a, b)};
                }
                // The area being repainted is the painter's clip already.
                if (!painter)
                    painter.emplace(m_edit->viewport());
                drawWave(*painter, box.left() + wave.left, box.left() + wave.right, y);
            }
        }
    }
}

// The wave is drawn once, long, and each mark gets a piece of it: cutting a picture costs next
// to nothing, drawing a line of fifty corners for every word on every repaint did not.
void SpellMarks::drawWave(QPainter &painter, qreal left, qreal right, qreal y)
{
    constexpr int Length = 512; // a multiple of the wave's period, so that pieces join
    constexpr int Height = 5;   // the wave runs one pixel either side of the middle row
    const qreal ratio = m_edit->viewport()->devicePixelRatioF();
    if (m_wavePicture.isNull() || m_wavePicture.devicePixelRatio() != ratio) {
        m_wavePicture = QPixmap(QSize(Length, Height) * ratio);
        m_wavePicture.setDevicePixelRatio(ratio);
        m_wavePicture.fill(Qt::transparent);
        QPainter wavePainter(&m_wavePicture);
        wavePainter.setPen(QPen(Qt::red, 1));
        QPolygon wave;
        for (int x = 0, up = 1; x <= Length; x += 2, up = -up)
            wave.append({x, Height / 2 + up});
        wavePainter.drawPolyline(wave);
    }
    // Whole pixels: the wave's corners fall on the same pixels wherever the word is.
    const int x0 = qRound(left);
    const int x1 = qRound(right);
    const int top = qRound(y) - Height / 2;
    for (int x = x0; x < x1; x += Length) {
        const int width = std::min(Length, x1 - x);
        painter.drawPixmap(QPointF(x, top), m_wavePicture, QRectF(0, 0, width * ratio, Height * ratio));
    }
}
