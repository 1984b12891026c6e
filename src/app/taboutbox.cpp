#include "app/taboutbox.h"

#include "app/accessibility.h"
#include "app/application.h"
#include "app/wayland.h"
#include "app/widgets.h"
#include "lookup/makerpages.h"
#include "lookup/openwebaddress.h"
#include "settings.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace {

constexpr QColor Maroon(128, 0, 0);

// MS Sans Serif where it exists; elsewhere the nearest plain sans-serif faces.
QFont boxFont(int pixelSize)
{
    QFont font;
    font.setFamilies(
        {u"MS Sans Serif"_s, u"Liberation Sans"_s, u"Arial"_s, u"Nimbus Sans"_s, u"DejaVu Sans"_s});
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// A panel framed by a lowered outer and a raised inner bevel, one pixel each: the look of a
// recessed plate with a lip.
class BevelPanel : public QFrame
{
public:
    BevelPanel(QWidget *parent, const QString &name, QRect box)
        : QFrame(parent)
    {
        setObjectName(name);
        setGeometry(box);
        setContentsMargins(2, 2, 2, 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const auto bevel = [&painter](QRect r, const QColor &topLeft, const QColor &bottomRight) {
            painter.setPen(topLeft);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        };
        const QRect outer = rect().adjusted(0, 0, -1, -1);
        bevel(outer, dark, light);                        // lowered
        bevel(outer.adjusted(1, 1, -1, -1), light, dark); // raised
    }
};

// A label set tighter than a plain label: its wrapped lines stand one font size apart and its
// first line starts at the capitals, so that a website address wrapped onto a second line still
// fits above the panel's lower edge.
class TightLabel : public QLabel
{
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override { return qCeil(layOut(width).boundingRect().bottom()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QTextLayout &lines = layOut(width());
        lines.draw(&painter, QPointF(0, 0));
    }

private:
    const QTextLayout &layOut(int width) const
    {
        m_layout.setText(text());
        m_layout.setFont(font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        // The capitals of the first line start at the top of the box, and each further line
        // stands one font size below the one before.
        const QFontMetricsF metrics(font());
        const qreal step = font().pixelSize();
        for (qreal y = -qFloor(metrics.ascent() - metrics.capHeight());; y += step) {
            QTextLine line = m_layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
        }
        m_layout.endLayout();
        return m_layout;
    }

    mutable QTextLayout m_layout;
};

QLabel *label(QWidget *parent, const QString &name, QPoint at, const QString &text, const QColor &color,
              bool tight = false)
{
    QLabel *l = tight ? new TightLabel(text, parent) : new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(boxFont(11));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    l->move(at);
    l->adjustSize(); // one-line labels take the width of their text
    return l;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"AboutBox"_s);
    setWindowTitle(u"About"_s);
    setWindowIcon(QIcon()); // a dialog frame carries no icon of its own
    setFont(boxFont(11));
    setLayoutSize(this, {390, 253});
    // A fixed layout that reads the same in every language (see the main window).
    setLayoutDirection(Qt::LeftToRight);

    Panel1 = new BevelPanel(this, u"Panel1"_s, {8, 8, 374, 190});

    ProductName =
        label(Panel1, u"ProductName"_s, {11, 89}, u"Product Name : Vedara Vedeziz EdaRivud"_s, Qt::black);
    Version = label(Panel1, u"Version"_s, {11, 113}, u"Version : 1.0"_s, Qt::black);
    Copyright = label(Panel1, u"Copyright"_s, {11, 132}, QString(), Maroon);

    Comments = label(Panel1, u"Comments"_s, {11, 156},
                     u"Website : "_s + QString::fromUtf16(settings::SiteAddress) + u"/"_s, Maroon, true);
    Comments->setFont(boxFont(16));
    Comments->setWordWrap(true);
    // Keeps its width and grows downwards when a long address wraps.
    Comments->setGeometry(11, 156, 220, std::max(20, Comments->heightForWidth(220)));
    Comments->setCursor(Qt::PointingHandCursor);
    Comments->installEventFilter(this);

    Image1 = new Picture(Panel1, u"Image1"_s, {272, 97, 81, 80}, loadPicture(pictures::Id::Emblem),
                         Picture::Proportional);
    Image1->setCursor(Qt::PointingHandCursor);
    // Starts above the panel, so that it covers the top bevel under it.
    Image2 = new Picture(Panel1, u"Image2"_s, {11, -3, 350, 86}, loadPicture(pictures::Id::AboutBanner),
                         Picture::Stretch);
    Image2->setCursor(Qt::PointingHandCursor);

    OKButton = new QPushButton(u"OK"_s, this);
    OKButton->setObjectName(u"OKButton"_s);
    OKButton->setGeometry(159, 204, 75, 25);
    OKButton->setDefault(true);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, guarded([this] { OKButtonClick(); }));

    using accessibility::describe;
    describe(Panel1, QAccessible::Pane, QString::fromUtf16(ApplicationTitle));
    // The notice is empty; a screen reader would otherwise meet a label with nothing to say.
    Copyright->setAccessibleName(tr("No copyright notice"));
    // Named by what it shows, so that what is heard is what is seen (and what voice control
    // answers to); what it does is told in the desktop's language.
    describe(Comments, QAccessible::Link, Comments->text(), [this] { CommentsClick(); });
    Comments->setAccessibleDescription(tr("Opens the maker's Arabic keyboard page in the browser"));
    describe(Image1, QAccessible::Graphic, tr("Emblem"));
    describe(Image2, QAccessible::Graphic, QString::fromUtf16(settings::SiteName));
}

void TAboutBox::CommentsClick()
{
    lookup::OpenWebAddress(lookup::makerPageAddress(lookup::ArabicKeyboardPage));
}

void TAboutBox::OKButtonClick()
{
    accept();
}

// Centred on the screen once, before its native window exists, rather than over the main window
// as a dialog would be; later showings keep wherever the user has since dragged it.
void TAboutBox::setVisible(bool visible)
{
    if (visible && !m_placed) {
        m_placed = true;
        m_centring.shown(this);
    }
    QDialog::setVisible(visible);
}

void TAboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    OKButton->setFocus();
}

void TAboutBox::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    m_centring.moved(this);
}

// No button of the box is a cancel button: Escape does nothing.
void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The close box and Alt+F4 close the box as OK does.
void TAboutBox::closeEvent(QCloseEvent *event)
{
    if (isVisible())
        accept();
    event->accept();
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Comments) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_commentsPressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const bool click = m_commentsPressed && mouse->button() == Qt::LeftButton
                               && Comments->rect().contains(mouse->position().toPoint());
            m_commentsPressed = false;
            if (click)
                runGuarded([this] { CommentsClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
