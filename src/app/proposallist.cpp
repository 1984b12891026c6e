/*
 * Paints a column of proposal rows into a cached pixmap and turns left clicks on them into the
 * clicked signal. setRows and setHighlighted change the state, drop the pixmap and ask for a
 * repaint, and paintEvent rebuilds the pixmap when it is missing or no longer fits. Painting, hit
 * testing and the accessibility callbacks share rowRect, so they agree on where a row lies. place
 * works from the current size, so it has to follow setRows.
 */
#include "app/proposallist.h"

#include "app/accessibility.h"
#include "app/language.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int Frame = 1;
constexpr int Padding = 6; // between a row's text and the list's edges
constexpr int Leading = 4; // added to the font's height for each row
constexpr int NarrowestText = 48;

} // namespace

ProposalList::ProposalList(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("proposalList"));
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The list belongs to the desktop's language, as the menu does; its rows, Arabic words, are
    // drawn right to left whatever that language is.
    setLayoutDirection(language::direction());
    accessibility::describeList(this, tr("Proposals"),
                                {[this] { return m_rows; }, [this] { return m_highlighted; },
                                 [this](int row) { return rowRect(row); },
                                 [this](int row) { Q_EMIT clicked(row); }});
    // The list never has the focus, so its keys are not found by moving into it: they are told.
    setAccessibleDescription(tr("Down and Up choose a proposal, Enter writes it, Escape closes the list"));
    hide();
}

int ProposalList::rowHeight() const
{
    return fontMetrics().height() + Leading;
}

QRect ProposalList::rowRect(int row) const
{
    return {Frame, Frame + row * rowHeight(), width() - 2 * Frame, rowHeight()};
}

int ProposalList::rowAt(QPoint point) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (rowRect(row).contains(point))
            return row;
    }
    return -1;
}

void ProposalList::setRows(const QStringList &rows)
{
    m_rows = rows;
    m_highlighted = -1;
    // A press on the old rows must not become a click on whatever new row has the same index.
    m_pressed = -1;
    int widest = NarrowestText;
    for (const QString &row : rows)
        widest = std::max(widest, fontMetrics().horizontalAdvance(row));
    // New rows may need the same size as the old ones, which paintEvent could not tell from a
    // change.
    m_picture = QPixmap();
    // With a row height of 20, two narrow rows give 48 + 2 * 7 = 62 by 2 * 20 + 2 = 42 pixels.
    resize(widest + 2 * (Padding + Frame), int(rows.size()) * rowHeight() + 2 * Frame);
    update();
    if (isVisible())
        accessibility::announceRows(this);
}

void ProposalList::setHighlighted(int row)
{
    if (row == m_highlighted)
        return;
    m_highlighted = row;
    m_picture = QPixmap();
    update();
    if (row >= 0)
        accessibility::announceCurrentRow(this, row);
}

void ProposalList::place(QPoint topRight, int lineTop)
{
    const QWidget *parent = parentWidget();
    const QSize room = parent ? parent->size() : size();
    int top = topRight.y();
    // In a parent 300 high, a list 62 high at 250 would end at 312, so with lineTop 230 it moves
    // up to 168.
    if (top + height() > room.height())
        top = lineTop - height();
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow; a
    // list wider than the parent starts at 0.
    const int left = std::clamp(topRight.x() - width(), 0, std::max(0, room.width() - width()));
    move(left, std::clamp(top, 0, std::max(0, room.height() - height())));
}

void ProposalList::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        m_picture = QPixmap();
    QWidget::changeEvent(event);
}

void ProposalList::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    // The size is compared after rounding: at ratio 1.25 a width of 101 becomes 126 device pixels,
    // or 100.8, which rounds back to 101.
    if (m_picture.isNull() || m_picture.devicePixelRatio() != ratio
        || m_picture.deviceIndependentSize().toSize() != size()) {
        m_picture = QPixmap(size() * ratio);
        m_picture.setDevicePixelRatio(ratio);
        QPainter painter(&m_picture);
        painter.setFont(font());
        painter.setLayoutDirection(Qt::RightToLeft);
        painter.fillRect(rect(), palette().color(QPalette::Base));
        for (int row = 0; row < m_rows.size(); ++row) {
            const QRect box = rowRect(row);
            const bool lit = row == m_highlighted;
            if (lit)
                painter.fillRect(box, palette().color(QPalette::Highlight));
            painter.setPen(palette().color(lit ? QPalette::HighlightedText : QPalette::Text));
            // Right-aligned as the text above it: the words are Arabic.
            painter.drawText(box.adjusted(Padding, 0, -Padding, 0),
                             Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter, m_rows[row]);
        }
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    QPainter(this).drawPixmap(0, 0, m_picture);
}

void ProposalList::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
}

void ProposalList::mouseReleaseEvent(QMouseEvent *event)
{
    const int row = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
    const bool click = row >= 0 && row == m_pressed;
    // Cleared before the signal, whose receivers may change the list.
    m_pressed = -1;
    if (click)
        Q_EMIT clicked(row);
}
