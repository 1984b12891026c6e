#include "app/wordproposals.h"

#include "app/memo.h"
#include "app/proposallist.h"
#include "words/candidates.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The rows of the word before the last keys stay this long at most once the rows for the word as
// it now is have been asked for; usually they come within a few milliseconds.
constexpr int StaleMs = 250;

// Only plain Arabic letters make a word worth proposing for: harakat or tatweel mean the person
// wrote the word with care, and digits or another script mean it is not a word typed through the
// filter at all.
bool isPlainArabicLetter(QChar c)
{
    return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF && c.isLetter() && !words::isMark(c);
}

// Longer paragraphs are read only around the caret.
constexpr int ShortBlock = 512;

} // namespace

WordProposals::WordProposals(Memo *memo, words::Speller *speller, std::function<bool()> transliterating)
    : QObject(memo)
    , m_memo(memo)
    , m_speller(speller)
    , m_transliterating(std::move(transliterating))
    , m_list(new ProposalList(memo->window()))
{
    QFont font = memo->font();
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(12, font.pixelSize() * 4 / 5));
    m_list->setFont(font);
    connect(m_list, &ProposalList::clicked, this, [this](int row) {
        if (!m_waiting)
            pick(row);
    });

    m_ask.setSingleShot(true);
    m_ask.setInterval(0);
    connect(&m_ask, &QTimer::timeout, this, &WordProposals::ask);
    m_staleLimit.setSingleShot(true);
    m_staleLimit.setInterval(StaleMs);
    connect(&m_staleLimit, &QTimer::timeout, this, [this] {
        hideList();
        replayHeld();
    });

    // Each of these only returns at once during a key: the key's own end decides.
    connect(memo->document(), &QTextDocument::contentsChange, this, &WordProposals::changedBesideKeys);
    connect(memo, &QPlainTextEdit::cursorPositionChanged, this, &WordProposals::changedBesideKeys);
    connect(memo, &QPlainTextEdit::selectionChanged, this, &WordProposals::changedBesideKeys);
    connect(memo->verticalScrollBar(), &QScrollBar::valueChanged, this, &WordProposals::changedBesideKeys);
    connect(speller, &words::Speller::adviceReady, this, &WordProposals::adviceCame);
    // The last key may have come before the dictionary was read.
    connect(speller, &words::Speller::stateChanged, this, [this] {
        if (m_lastKeyStands && m_keyDepth == 0)
            evaluate();
    });
}

void WordProposals::setListsWhileTyping(bool on)
{
    m_listOn = on;
    if (!on)
        hideList();
    if (!m_listOn && !m_replaceOn)
        forget();
}

void WordProposals::setReplacesOnSpace(bool on)
{
    m_replaceOn = on;
    if (!m_listOn && !m_replaceOn)
        forget();
}

void WordProposals::fillMenu(QMenu *menu)
{
    if (!m_speller || m_speller->state() == words::Speller::State::Unavailable)
        return;
    const auto addSwitch = [this, menu](const QString &text, const QString &name, bool on,
                                        void (WordProposals::*set)(bool)) {
        QAction *action = new QAction(text, menu);
        action->setObjectName(name);
        action->setCheckable(true);
        action->setChecked(on);
        connect(action, &QAction::toggled, this, set);
        menu->addAction(action);
    };
    addSwitch(tr("Show proposals while typing"), u"proposalsWhileTyping"_s, m_listOn,
              &WordProposals::setListsWhileTyping);
    addSwitch(tr("Replace a word by its first proposal on Space"), u"replaceOnSpace"_s, m_replaceOn,
              &WordProposals::setReplacesOnSpace);
}

// The word that ends at the caret, when it is one the list proposes for: two letters or more,
// plain Arabic letters only, not cut by the limit on a word's length.
std::optional<WordProposals::Word> WordProposals::wordBefore(int caret) const
{
    QTextDocument *document = m_memo->document();
    const QTextBlock block = document->findBlock(caret);
    if (!block.isValid())
        return std::nullopt;
    // Only the neighbourhood of the caret: a paragraph may be a megabyte long.
    const int blockEnd = block.position() + block.length() - 1;
    const int from = std::max(block.position(), caret - int(words::LongestWord) - 1);
    const int to = std::min(blockEnd, caret + 1);
    QString text;
    if (block.length() <= ShortBlock) {
        // A line of ordinary length is read whole: cheaper than a cursor over the same letters.
        text = block.text().mid(from - block.position(), to - from);
    } else {
        QTextCursor range(document);
        range.setPosition(from);
        range.setPosition(to, QTextCursor::KeepAnchor);
        text = range.selectedText();
    }
    const qsizetype at = caret - from;
    const std::optional<words::WordSpan> span = words::wordAt(text, at);
    if (!span || !span->judged || span->start + span->length != at || span->length < 2
        || (span->start == 0 && from > block.position()))
        return std::nullopt;
    const QStringView word = QStringView(text).sliced(span->start, span->length);
    if (!std::all_of(word.begin(), word.end(), isPlainArabicLetter))
        return std::nullopt;
    // Half a character beside it: the text is broken there, not a word.
    if ((span->start > 0 && text.at(span->start - 1).isSurrogate())
        || (at < text.size() && text.at(at).isSurrogate()))
        return std::nullopt;
    return Word{from + int(span->start), word.toString()};
}

bool WordProposals::takeKey(const QKeyEvent *event)
{
    if (m_replaying || !m_list->isVisible())
        return false;
    const int key = event->key();
    const bool listKey = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
                         && (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Return
                             || key == Qt::Key_Enter || key == Qt::Key_Escape);
    if (!listKey) {
        replayHeld();
        return false;
    }
    if (key == Qt::Key_Escape) {
        dismiss();
        return true;
    }
    if (m_waiting) {
        // Rows of the word before: only Down leads into them (Up and Enter with nothing
        // highlighted are the text's), and whatever follows it waits with it.
        if (key != Qt::Key_Down && m_held.isEmpty())
            return false;
        m_held.append(key);
        return true;
    }
    return act(key);
}

bool WordProposals::act(int key)
{
    const int rows = int(m_list->rows().size());
    const int lit = m_list->highlighted();
    switch (key) {
    case Qt::Key_Down:
        m_list->setHighlighted(std::min(lit + 1, rows - 1));
        return true;
    case Qt::Key_Up:
        if (lit < 0)
            return false;
        m_list->setHighlighted(lit - 1); // from the first row, back to the text
        return true;
    default: // Return, Enter
        if (lit < 0)
            return false;
        pick(lit);
        return true;
    }
}

void WordProposals::keyStarted()
{
    ++m_keyDepth;
}

void WordProposals::keyFinished(const QString &typed)
{
    if (--m_keyDepth > 0)
        return;
    if (typed == u" "_s)
        replaceBeforeSpace();
    evaluate();
}

void WordProposals::changedBesideKeys()
{
    if (m_keyDepth == 0)
        close();
}

void WordProposals::close()
{
    m_lastKeyStands = false;
    forget();
}

void WordProposals::forget()
{
    hideList();
    m_held.clear();
    m_ask.stop();
    m_staleLimit.stop();
    m_word = Word();
    m_advice.reset();
    m_waiting = false;
    m_dismissed = false;
}

void WordProposals::dismiss()
{
    const Word word = m_word;
    forget();
    // The same word at the caret shows no list again until another key changes it, and, the
    // proposals refused, Space leaves it as it is.
    m_word = word;
    m_dismissed = true;
}

void WordProposals::hideList()
{
    if (!m_list->isVisible())
        return;
    m_list->hide();
    m_list->setRows({});
}

// After every key: the list follows the word at the caret, is asked for anew, or goes.
void WordProposals::evaluate()
{
    m_lastKeyStands = true;
    const bool wanted = (m_listOn || m_replaceOn) && m_transliterating && m_transliterating() && m_speller
                        && m_speller->state() == words::Speller::State::Ready && !m_memo->isReadOnly()
                        && !QApplication::activePopupWidget();
    const QTextCursor caret = m_memo->textCursor();
    const std::optional<Word> word =
        wanted && !caret.hasSelection() ? wordBefore(caret.position()) : std::nullopt;
    if (!word) {
        forget();
        return;
    }
    if (word->start == m_word.start && word->text == m_word.text) {
        if (m_list->isVisible())
            place();
        return;
    }
    // Typed on in the same word: the rows stay in place, inert, until the new ones come.
    const bool typedOn = m_list->isVisible() && word->start == m_word.start;
    if (typedOn)
        m_list->setHighlighted(-1);
    else
        hideList();
    m_word = *word;
    m_advice.reset();
    m_dismissed = false;
    m_waiting = true;
    // Asked once the key and its repaint are done, for the word as it then is: keys that arrive
    // together ask once, for the last of them. A timer started by every key would cost the key
    // more than the rest of this.
    if (!m_ask.isActive())
        m_ask.start();
}

void WordProposals::ask()
{
    if (!m_waiting || !m_speller)
        return;
    m_speller->requestAdvice(m_word.text);
    if (m_list->isVisible() && !m_staleLimit.isActive())
        m_staleLimit.start();
}

void WordProposals::adviceCame(const words::Advice &advice)
{
    // Advice for a word typed over since, or asked for by someone else, is not for the list.
    if (m_word.text.isEmpty() || m_dismissed || advice.word != m_word.text)
        return;
    // A second answer for the same word (Hunspell's own proposals added later) keeps the row the
    // person has highlighted, wherever it now stands.
    const QString highlighted =
        !m_waiting && m_list->isVisible() ? m_list->rows().value(m_list->highlighted()) : QString();
    m_waiting = false;
    m_ask.stop();
    m_staleLimit.stop();
    m_advice = advice;
    if (!m_listOn || advice.proposals.isEmpty()) {
        hideList();
        replayHeld();
        return;
    }
    const QStringList rows = advice.proposals.mid(0, ListRows);
    if (rows != m_list->rows() || !m_list->isVisible()) {
        m_list->setRows(rows);
        if (!highlighted.isEmpty())
            m_list->setHighlighted(int(rows.indexOf(highlighted)));
    }
    place();
    if (!m_list->isVisible()) {
        m_list->raise();
        m_list->show();
    }
    applyHeld();
}

// Under the word, its right edge under the word's right edge: where a right-to-left word starts.
void WordProposals::place()
{
    QTextCursor start(m_memo->document());
    start.setPosition(m_word.start);
    QTextCursor end(m_memo->document());
    end.setPosition(m_word.start + int(m_word.text.size()));
    const QRect first = m_memo->cursorRect(start);
    const QRect last = m_memo->cursorRect(end);
    // A word wrapped over two lines: the list goes under its part on the caret's line.
    const int right = first.top() == last.top() ? std::max(first.center().x(), last.center().x())
                                                : m_memo->viewport()->width();
    // Clear of what the keys typed into the word repaint, not just of its letters: lying over
    // that, the list would make every repaint of the line paint through a cut clip.
    const QRect strip = m_memo->lineRepaintStrip(end.position());
    const int bottom = std::max(last.bottom(), strip.bottom());
    const int top = strip.isValid() ? std::min(last.top(), strip.top()) : last.top();
    QWidget *window = m_list->parentWidget();
    const QPoint below = m_memo->viewport()->mapTo(window, QPoint(right, bottom + 1));
    const int lineTop = m_memo->viewport()->mapTo(window, QPoint(0, top)).y();
    m_list->place(below, lineTop);
}

void WordProposals::pick(int row)
{
    const QString proposal = m_list->rows().value(row);
    const Word word = m_word;
    if (proposal.isEmpty() || word.text.isEmpty())
        return;
    QTextCursor cursor(m_memo->document());
    cursor.setPosition(word.start);
    cursor.setPosition(word.start + int(word.text.size()), QTextCursor::KeepAnchor);
    const bool there = cursor.selectedText() == word.text;
    if (there) {
        ++m_keyDepth; // our own edit, not the caret moving away
        cursor.beginEditBlock();
        cursor.insertText(proposal);
        cursor.endEditBlock();
        m_memo->setTextCursor(cursor);
        m_memo->ensureCursorVisible();
        --m_keyDepth;
        if (m_speller)
            m_speller->learn(word.text, proposal);
    }
    forget();
    // No list for the word just taken.
    m_word = Word{word.start, proposal};
    m_dismissed = true;
    m_lastKeyStands = false;
}

void WordProposals::applyHeld()
{
    const QList<int> held = std::exchange(m_held, {});
    for (qsizetype i = 0; i < held.size(); ++i) {
        if (m_list->isVisible() && !m_waiting && act(held[i]))
            continue;
        m_held = held.sliced(i);
        replayHeld();
        return;
    }
}

// The held keys reach the text as if the list had never shown.
void WordProposals::replayHeld()
{
    const QList<int> held = std::exchange(m_held, {});
    m_replaying = true;
    for (const int key : held) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(m_memo, &press);
    }
    m_replaying = false;
}

// Space just went in after m_word: the word becomes its first proposal when the advice is sure
// of it, as an edit of its own, so that Ctrl+Z takes back only the replacement.
void WordProposals::replaceBeforeSpace()
{
    if (!m_replaceOn || !m_advice || m_dismissed || !m_transliterating || !m_transliterating())
        return;
    const words::Advice &advice = *m_advice;
    if (!advice.replaceOnSpace || advice.known || advice.proposals.isEmpty() || advice.word != m_word.text)
        return;
    const int end = m_word.start + int(m_word.text.size());
    const QTextCursor caret = m_memo->textCursor();
    if (caret.hasSelection() || caret.position() != end + 1 || m_memo->document()->characterAt(end) != u' ')
        return;
    QTextCursor cursor(m_memo->document());
    cursor.setPosition(m_word.start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    if (cursor.selectedText() != m_word.text)
        return;
    ++m_keyDepth;
    cursor.beginEditBlock();
    cursor.insertText(advice.proposals.first());
    cursor.endEditBlock();
    cursor.movePosition(QTextCursor::NextCharacter);
    m_memo->setTextCursor(cursor);
    --m_keyDepth;
}
