#include "app/wordproposals.h"

#include "app/application.h"
#include "app/memo.h"
#include "app/proposallist.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Longer paragraphs are read only around the caret.
constexpr int ShortBlock = 512;

typing::Key::Name nameOf(int key)
{
    switch (key) {
    case Qt::Key_Down:
        return typing::Key::Down;
    case Qt::Key_Up:
        return typing::Key::Up;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return typing::Key::Enter;
    case Qt::Key_Escape:
        return typing::Key::Escape;
    case Qt::Key_Tab:
        return typing::Key::Tab;
    case Qt::Key_Backspace:
        return typing::Key::Backspace;
    case Qt::Key_Left:
        return typing::Key::Left;
    case Qt::Key_Right:
        return typing::Key::Right;
    case Qt::Key_Space:
        return typing::Key::Space;
    default:
        return typing::Key::Other;
    }
}

// Hands an event to the text area's own handling, past every filter, as QCompleter hands its
// popup's keys to its widget.
void letThrough(Memo *memo, QEvent *event)
{
    static_cast<QObject *>(memo)->event(event);
}

} // namespace

WordProposals::WordProposals(Memo *memo, ProposalList *list)
    : QObject(memo)
    , m_memo(memo)
    , m_list(list)
{
    QFont font = memo->font();
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(12, font.pixelSize() * 4 / 5));
    list->setFont(font);
    connect(list, &ProposalList::clicked, this, [this](int row) { apply(m_session.clicked(row)); });

    m_ask.setSingleShot(true);
    m_ask.setInterval(0);
    connect(&m_ask, &QTimer::timeout, this, &WordProposals::ask);
    m_callBack.setSingleShot(true);
    connect(&m_callBack, &QTimer::timeout, this, [this] { apply(m_session.deadlinePassed()); });

    // Each of these only returns at once during a key: the key's own end decides.
    connect(memo->document(), &QTextDocument::contentsChange, this, &WordProposals::changedBesideKeys);
    connect(memo, &QPlainTextEdit::cursorPositionChanged, this, &WordProposals::changedBesideKeys);
    connect(memo, &QPlainTextEdit::selectionChanged, this, &WordProposals::changedBesideKeys);
    connect(memo->verticalScrollBar(), &QScrollBar::valueChanged, this, &WordProposals::changedBesideKeys);
    connect(memo, &Memo::menuOpening, this, [this](QMenu *menu, int) {
        apply(m_session.outsideChange());
        fillMenu(menu);
    });
    memo->installEventFilter(this);
    memo->window()->installEventFilter(this);
}

void WordProposals::setSourceState(words::Speller::State state)
{
    m_source = state;
    // The last key may have come before the dictionary was read.
    if (state == words::Speller::State::Ready && m_inKey == 0)
        apply(m_session.sourceReady(around()));
}

void WordProposals::adviceCame(const words::Advice &advice)
{
    apply(m_session.adviceArrived(advice));
}

void WordProposals::setTransliterating(bool on)
{
    apply(m_session.setMode(on));
}

void WordProposals::setListsWhileTyping(bool on)
{
    apply(m_session.setList(on));
}

void WordProposals::setReplacesOnSpace(bool on)
{
    apply(m_session.setReplaceOnSpace(on));
}

void WordProposals::fillMenu(QMenu *menu)
{
    if (m_source == words::Speller::State::Unavailable)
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
    addSwitch(tr("Show proposals while typing"), u"proposalsWhileTyping"_s, listsWhileTyping(),
              &WordProposals::setListsWhileTyping);
    addSwitch(tr("Replace a word by its first proposal on Space"), u"replaceOnSpace"_s, replacesOnSpace(),
              &WordProposals::setReplacesOnSpace);
}

bool WordProposals::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_memo) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPressed(static_cast<QKeyEvent *>(event));
        case QEvent::InputMethod:
            return committed(static_cast<QInputMethodEvent *>(event));
        case QEvent::FocusOut:
            apply(m_session.outsideChange());
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::Move && watched == m_memo->window()) {
        apply(m_session.outsideChange());
    }
    return QObject::eventFilter(watched, event);
}

// Every key of the text area: the session decides, the area applies; a key that the session
// lets go on gets the area's own handling. Then the list follows the caret.
bool WordProposals::keyPressed(QKeyEvent *event)
{
    ++m_inKey;
    const auto leave = qScopeGuard([this] { --m_inKey; });
    const typing::Key key{nameOf(event->key()), event->text(), event->modifiers()};
    typing::Actions actions;
    // A handler that failed decided nothing: the key does nothing.
    if (!runGuarded([&] {
            actions = m_session.key(key, textEnd());
            apply(actions);
        })) {
        event->accept();
        return true;
    }
    // A key the list took leaves the text as it was.
    if (actions.taken) {
        event->accept();
        return true;
    }
    // The area's own handling says whether the key goes on to the window, as it would without
    // the filter.
    if (actions.passOn)
        letThrough(m_memo, event);
    else
        event->accept();
    apply(m_session.afterKey(around(), event->text()));
    return true;
}

// On-screen keyboards of the desktop, compose and dead-key sequences of an input-method framework
// (IBus, Fcitx, Wayland's text-input) and phone-style keyboards deliver text as commits rather
// than key presses; without this they would bypass transliteration. The replacement is applied
// first, exactly as the platform asked, then each unit of the commit is typed as a key would be,
// and the pre-edit text is shown last, untouched.
bool WordProposals::committed(QInputMethodEvent *event)
{
    ++m_inKey;
    const auto leave = qScopeGuard([this] { --m_inKey; });
    const QString commit = event->commitString();
    if (commit.isEmpty() || m_memo->isReadOnly()) {
        letThrough(m_memo, event);
    } else {
        QInputMethodEvent replacement;
        replacement.setCommitString(QString(), event->replacementStart(), event->replacementLength());
        letThrough(m_memo, &replacement);
        // What a key press would not bring through the filter (a line break, a tab, a surrogate
        // pair) goes in as committed, a pair in one piece.
        QString untyped;
        const auto insertUntyped = [&] {
            if (untyped.isEmpty())
                return;
            applyEdit(typing::Edit{0, 0, untyped, false, false});
            untyped.clear();
        };
        for (const QChar unit : commit) {
            if (unit.isPrint()) {
                insertUntyped();
                runGuarded([&] { apply(m_session.typed(unit.unicode(), textEnd())); });
            } else {
                untyped.append(unit);
            }
        }
        insertUntyped();
        QInputMethodEvent preedit(event->preeditString(), event->attributes());
        letThrough(m_memo, &preedit);
        event->accept();
    }
    apply(m_session.afterKey(around(), commit));
    return true;
}

typing::TextEnd WordProposals::textEnd() const
{
    const QTextDocument *document = m_memo->document();
    // The document ends in a paragraph separator of its own that is no part of the text.
    const int length = document->characterCount() - 1;
    if (length <= 0)
        return {};
    return {false, document->characterAt(length - 1).unicode()};
}

typing::Around WordProposals::around() const
{
    typing::Around around;
    const QTextCursor caret = m_memo->textCursor();
    around.caret = caret.position();
    around.selection = caret.hasSelection();
    around.canAdvise = m_source == words::Speller::State::Ready && !m_memo->isReadOnly()
                       && !QApplication::activePopupWidget();
    if (!around.canAdvise || around.selection || !m_session.readsAround())
        return around;
    QTextDocument *document = m_memo->document();
    const QTextBlock block = document->findBlock(around.caret);
    if (!block.isValid())
        return around;
    // Only the neighbourhood of the caret: a paragraph may be a megabyte long.
    const int blockEnd = block.position() + block.length() - 1;
    const int from = std::max(block.position(), around.caret - typing::NeighbourUnits);
    const int to = std::min(blockEnd, around.caret + 1);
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
    const qsizetype at = around.caret - from;
    around.before = text.first(std::min(at, text.size()));
    if (at < text.size())
        around.next = text.at(at);
    around.cut = from > block.position();
    return around;
}

void WordProposals::apply(const typing::Actions &actions)
{
    if (actions.light)
        Q_EMIT taught(actions.light);
    if (actions.edit && !actions.passOn) {
        ++m_inKey; // our own edit, not the caret moving away
        applyEdit(*actions.edit);
        --m_inKey;
    }
    if (actions.learned)
        Q_EMIT learned(actions.learned->first, actions.learned->second);
    // Asked once the key and its repaint are done, for the word as it then is: keys that arrive
    // together ask once, for the last of them. A timer started by every key would cost the key
    // more than the rest of this.
    if (!actions.ask.isEmpty() && !m_ask.isActive())
        m_ask.start();
    if (actions.cancelCallBack)
        m_callBack.stop();
    if (actions.callBackMs > 0 && !m_callBack.isActive())
        m_callBack.start(actions.callBackMs);
    if (actions.render || actions.follow)
        render(actions.follow);
}

void WordProposals::applyEdit(const typing::Edit &edit)
{
    QTextCursor cursor = m_memo->textCursor();
    if (edit.atEnd)
        cursor.movePosition(QTextCursor::End);
    if (edit.deleteUnits > 0 || !edit.insert.isEmpty()) {
        if (edit.ownStep)
            cursor.beginEditBlock();
        if (edit.deleteUnits > 0) {
            cursor.clearSelection();
            cursor.setPosition(std::max(0, cursor.position() - edit.deleteUnits), QTextCursor::KeepAnchor);
        }
        cursor.insertText(edit.insert);
        if (edit.ownStep)
            cursor.endEditBlock();
    }
    m_memo->setTextCursor(cursor);
    if (edit.ownStep)
        m_memo->ensureCursorVisible();
}

void WordProposals::ask()
{
    if (!m_session.isWaiting())
        return;
    const typing::Word word = m_session.view().word;
    Q_EMIT adviceWanted(word.text, paragraphBefore(m_memo->document(), word.start));
}

void WordProposals::changedBesideKeys()
{
    if (m_inKey == 0)
        apply(m_session.outsideChange());
}

void WordProposals::render(bool follow)
{
    if (!m_list)
        return;
    const typing::View view = m_session.view();
    if (view.rows.isEmpty()) {
        if (m_list->isVisible()) {
            m_list->hide();
            m_list->setRows({});
        }
        return;
    }
    const bool shown = m_list->isVisible();
    if (view.rows != m_list->rows() || !shown)
        m_list->setRows(view.rows);
    m_list->setHighlighted(view.highlighted);
    if (follow || !shown)
        place(view.word);
    if (!shown) {
        m_list->raise();
        m_list->show();
    }
}

// Under the word, its right edge under the word's right edge: where a right-to-left word starts.
void WordProposals::place(const typing::Word &word)
{
    QTextCursor start(m_memo->document());
    start.setPosition(word.start);
    QTextCursor end(m_memo->document());
    end.setPosition(word.start + int(word.text.size()));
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
