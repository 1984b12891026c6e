#include "app/memo.h"

#include "app/language.h"
#include "words/candidates.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// The text area's menu in the desktop's style, except that an item written right to left (an
// Arabic proposal) is drawn right to left, right-aligned as the word stands in the text, even in
// an English or French menu. QMenu knows one direction for all its items, and Qt's styles align
// an item's text through the painter's direction, which is the application's: both are given the
// item's own. The items, their texts and what screen readers read of them stay QMenu's own.
class ItemDirectionStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element != CE_MenuItem || !item || !item->text.isRightToLeft()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionMenuItem rightToLeft(*item);
        rightToLeft.direction = Qt::RightToLeft;
        painter->save();
        painter->setLayoutDirection(Qt::RightToLeft);
        QProxyStyle::drawControl(element, &rightToLeft, painter, widget);
        painter->restore();
    }
};

// One for the run, on the application's own style, owned by the application: it outlives every
// menu.
QStyle *menuStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new ItemDirectionStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace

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
    QPlainTextEdit::keyPressEvent(event);
}

QRect Memo::lineRepaintStrip(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return {};
    const QRectF paragraph = blockBoundingGeometry(block).translated(contentOffset());
    QRectF strip = paragraph;
    const QTextLayout *layout = block.layout();
    const QTextLine line = layout ? layout->lineForTextPosition(position - block.position()) : QTextLine();
    if (line.isValid()) {
        const QRectF own = line.rect().translated(paragraph.topLeft());
        if (line.lineNumber() > 0)
            strip.setTop(own.top());
        if (line.lineNumber() < layout->lineCount() - 1)
            strip.setBottom(own.bottom());
    }
    return strip.adjusted(-1, -1, 1, 1).toAlignedRect();
}

void Memo::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    if (m_paintHook)
        m_paintHook(event->rect());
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
    menu->setStyle(menuStyle());
    Q_EMIT menuOpening(menu, position);
    const QPoint where = byMouse ? event->globalPos() : viewport()->mapToGlobal(cursorRect().center());
    menu->popup(where);
    event->accept();
}

QString paragraphBefore(QTextDocument *document, int position)
{
    const QTextBlock block = document->findBlock(position);
    if (!block.isValid())
        return {};
    // A separator and one whole word of the longest kind the advice reads.
    constexpr int Most = 2 * int(words::LongestWord) + 2;
    const int from = std::max(block.position(), position - Most);
    QTextCursor range(document);
    range.setPosition(from);
    range.setPosition(position, QTextCursor::KeepAnchor);
    return range.selectedText();
}
