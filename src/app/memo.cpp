#include "app/memo.h"

#include "app/application.h"
#include "app/language.h"
#include "app/spellmarks.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

Memo::Memo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // Right to left in every respect: the scroll bar on the left, lines aligned right, and the
    // paragraph direction fixed rather than guessed from the text, so that the caret of an empty
    // area already stands at the right edge.
    setLayoutDirection(Qt::RightToLeft);
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDefaultTextOption(option);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
}

void Memo::keyPressEvent(QKeyEvent *event)
{
    // The keyboard's other way to the context menu; Qt turns only the Menu key into one.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        const QPoint caret = cursorRect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, caret, viewport()->mapToGlobal(caret));
        contextMenuEvent(&menuEvent);
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool typedCharacter = onKeyPress && text.size() == 1 && text.front().isPrint()
                                && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (!typedCharacter) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    typeUnit(text.front().unicode());
    event->accept();
}

void Memo::typeUnit(char16_t unit)
{
    char16_t key = unit;
    // A handler that failed decided nothing: the character is not inserted.
    if (onKeyPress && !runGuarded([&] { onKeyPress(key); }))
        key = 0;
    if (key == 0)
        return;
    QTextCursor cursor = textCursor();
    cursor.insertText(QString(QChar(key)));
    setTextCursor(cursor);
}

// On-screen keyboards of the desktop, compose and dead-key sequences of an input-method framework
// (IBus, Fcitx, Wayland's text-input) and phone-style keyboards deliver text as commits rather
// than key presses; without this they would bypass transliteration. The replacement is applied
// first, exactly as the platform asked, then each unit of the commit is typed as a key would be,
// and the pre-edit text is shown last, untouched.
void Memo::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (!onKeyPress || commit.isEmpty() || isReadOnly()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent replacement;
    replacement.setCommitString(QString(), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&replacement);
    // What a key press would not bring through the filter (a line break, a tab, a surrogate pair)
    // goes in as committed, a pair in one piece.
    QString untyped;
    const auto insertUntyped = [&] {
        if (untyped.isEmpty())
            return;
        QTextCursor cursor = textCursor();
        cursor.insertText(untyped);
        setTextCursor(cursor);
        untyped.clear();
    };
    for (const QChar unit : commit) {
        if (unit.isPrint()) {
            insertUntyped();
            typeUnit(unit.unicode());
        } else {
            untyped.append(unit);
        }
    }
    insertUntyped();
    QInputMethodEvent preedit(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&preedit);
    event->accept();
}

void Memo::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    if (spellMarks && spellMarks->isEnabled())
        paintSpellMarks(event->rect());
}

// The desktop's spelling underline, a red wave under each marked word, drawn over the text
// rather than through the text's formats so that the text itself is drawn only once.
void Memo::paintSpellMarks(const QRect &area)
{
    const QList<QPair<int, int>> marks = spellMarks->marks();
    if (marks.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setClipRect(area);
    painter.setPen(QPen(Qt::red, 1));
    const qreal underline = QFontMetricsF(font()).underlinePos();
    const QPointF offset = contentOffset();
    QTextBlock block;
    QRectF box;
    int lineIndex = 0;
    // The marks come in the document's order, so each block's lines are walked once.
    for (const auto &[start, end] : marks) {
        if (!block.isValid() || start < block.position() || start >= block.position() + block.length()) {
            block = document()->findBlock(start);
            if (!block.isValid() || !block.isVisible() || !block.layout()) {
                block = QTextBlock();
                continue;
            }
            box = blockBoundingGeometry(block).translated(offset);
            lineIndex =
                std::max(0, block.layout()->lineForTextPosition(start - block.position()).lineNumber());
        }
        if (box.bottom() < area.top() || box.top() > area.bottom())
            continue;
        const QTextLayout *layout = block.layout();
        const int from = start - block.position();
        const int to = end - block.position();
        while (lineIndex + 1 < layout->lineCount()
               && layout->lineAt(lineIndex).textStart() + layout->lineAt(lineIndex).textLength() <= from)
            ++lineIndex;
        for (int i = lineIndex; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (line.textStart() >= to)
                break;
            const qreal y = box.top() + line.y() + line.ascent() + underline;
            if (y + 2 < area.top() || y - 2 > area.bottom())
                continue;
            const qreal a = line.cursorToX(std::max(from, line.textStart()));
            const qreal b = line.cursorToX(std::min(to, line.textStart() + line.textLength()));
            const qreal left = box.left() + std::min(a, b);
            const qreal right = box.left() + std::max(a, b);
            // Whole pixels and no antialiasing: a wave per marked word on every repaint must
            // cost next to nothing beside the text.
            const int x0 = qRound(left);
            const int x1 = qRound(right);
            const int baseY = qRound(y);
            QPolygon wave;
            wave.reserve((x1 - x0) / 2 + 2);
            for (int x = x0, up = 1; x < x1; x += 2, up = -up)
                wave.append({x, baseY + up});
            wave.append({x1, baseY});
            painter.drawPolyline(wave);
        }
    }
}

void Memo::contextMenuEvent(QContextMenuEvent *event)
{
    // The pointer's word for a click, the caret's for the keyboard.
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    const int position = byMouse ? cursorForPosition(event->pos()).position() : textCursor().position();
    QMenu *menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu speaks the desktop's language and is laid out in its direction, not in the
    // text's: English and French items read left to right over the right-to-left area.
    menu->setLayoutDirection(language::direction());
    if (spellMarks)
        spellMarks->fillMenu(menu, position);
    const QPoint where = byMouse ? event->globalPos() : viewport()->mapToGlobal(cursorRect().center());
    menu->popup(where);
    event->accept();
}
