#include "app/memo.h"

#include "app/application.h"
#include "app/language.h"
#include "app/spellmarks.h"
#include "app/wordproposals.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <optional>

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
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int) { m_editedFrom = std::min(m_editedFrom, position); });
}

void Memo::keyPressEvent(QKeyEvent *event)
{
    if (!proposals) {
        handleKey(event);
        return;
    }
    if (proposals->takeKey(event)) {
        event->accept();
        return;
    }
    proposals->keyStarted();
    handleKey(event);
    proposals->keyFinished(event->text());
}

void Memo::handleKey(QKeyEvent *event)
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

// On-screen keyboards of the desktop, compose and dead-key sequences of an input-method framework
// (IBus, Fcitx, Wayland's text-input) and phone-style keyboards deliver text as commits rather
// than key presses; without this they would bypass transliteration. The replacement is applied
// first, exactly as the platform asked, then each unit of the commit is typed as a key would be,
// and the pre-edit text is shown last, untouched.
void Memo::inputMethodEvent(QInputMethodEvent *event)
{
    if (!proposals) {
        typeCommit(event);
        return;
    }
    proposals->keyStarted();
    typeCommit(event);
    proposals->keyFinished(event->commitString());
}

void Memo::typeCommit(QInputMethodEvent *event)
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

void Memo::focusOutEvent(QFocusEvent *event)
{
    if (proposals)
        proposals->close();
    QPlainTextEdit::focusOutEvent(event);
}

void Memo::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    if (spellMarks && spellMarks->isEnabled())
        paintSpellMarks(event->rect());
}

void Memo::resizeEvent(QResizeEvent *event)
{
    m_waves.clear();
    QPlainTextEdit::resizeEvent(event);
}

void Memo::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_waves.clear();
    QPlainTextEdit::changeEvent(event);
}

// The desktop's spelling underline, a red wave under each marked word, drawn over the text
// rather than through the text's formats so that the text itself is drawn only once. Only the
// paragraphs in the area being repainted are visited, and only the marks in them drawn.
void Memo::paintSpellMarks(const QRect &area)
{
    const QList<QTextCursor> &marks = spellMarks->markCursors();
    if (m_wavesOf != spellMarks->generation() || m_waves.size() != std::size_t(marks.size())) {
        m_waves.assign(std::size_t(marks.size()), Wave());
        m_wavesOf = spellMarks->generation();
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
    const qreal underline = QFontMetricsF(font()).underlinePos();
    // Down from the first paragraph in view, each placed under the one before, as the area draws
    // its text: asking for a paragraph's place on its own walks down from the top every time.
    QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingRect(block).translated(offset);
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
                    painter.emplace(viewport());
                drawWave(*painter, box.left() + wave.left, box.left() + wave.right, y);
            }
        }
    }
}

// The wave is drawn once, long, and each mark gets a piece of it: cutting a picture costs next
// to nothing, drawing a line of fifty corners for every word on every repaint did not.
void Memo::drawWave(QPainter &painter, qreal left, qreal right, qreal y)
{
    constexpr int Length = 512; // a multiple of the wave's period, so that pieces join
    constexpr int Height = 5;   // the wave runs one pixel either side of the middle row
    const qreal ratio = viewport()->devicePixelRatioF();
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

void Memo::contextMenuEvent(QContextMenuEvent *event)
{
    if (proposals)
        proposals->close();
    // The pointer's word for a click, the caret's for the keyboard.
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    const int position = byMouse ? cursorForPosition(event->pos()).position() : textCursor().position();
    QMenu *menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu speaks the desktop's language and is laid out in its direction, not in the
    // text's: English and French items read left to right over the right-to-left area.
    menu->setLayoutDirection(language::direction());
    menu->setStyle(menuStyle());
    if (spellMarks)
        spellMarks->fillMenu(menu, position);
    if (proposals)
        proposals->fillMenu(menu);
    const QPoint where = byMouse ? event->globalPos() : viewport()->mapToGlobal(cursorRect().center());
    menu->popup(where);
    event->accept();
}
