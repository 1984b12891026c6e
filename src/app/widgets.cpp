#include "app/widgets.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>

Panel::Panel(QWidget *parent, const QString &name, QRect box, bool raisedBevel)
    : QFrame(parent)
{
    setObjectName(name);
    setGeometry(box);
    if (raisedBevel) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    setAutoFillBackground(true);
}

void Panel::setColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void Panel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void Panel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QFrame::mouseReleaseEvent(event);
    if (click)
        Q_EMIT clicked();
}

Picture::Picture(QWidget *parent, const QString &name, QRect box, const QPixmap &pixmap, Mode mode)
    : QWidget(parent)
    , m_pixmap(pixmap)
    , m_mode(mode)
{
    setObjectName(name);
    setGeometry(box);
    // A picture at natural size may be smaller than its box; the panel shows through the rest.
    setAttribute(Qt::WA_OpaquePaintEvent, mode == Stretch);
}

void Picture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    switch (m_mode) {
    case NaturalSize:
        painter.drawPixmap(0, 0, m_pixmap);
        break;
    case Stretch:
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), m_pixmap);
        break;
    case Proportional: {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize fitted = m_pixmap.size().scaled(size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(QPoint(0, 0), fitted), m_pixmap);
        break;
    }
    }
}

// A picture takes its clicks even when it has no action of its own, so that they do not fall
// through to the panel beneath it.
void Picture::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT clicked();
}

SpeedButton::SpeedButton(QWidget *parent, const QString &name, QRect box)
    : QAbstractButton(parent)
{
    setObjectName(name);
    setGeometry(box);
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::setGlyph(const QPixmap &glyph)
{
    m_glyph = glyphWithTransparentCorner(glyph);
    update();
}

void SpeedButton::light()
{
    if (!m_light) {
        m_light = new QVariantAnimation(this);
        m_light->setDuration(LightMilliseconds);
        // Full strength while the eye finds the key, then a short fade: an abrupt end would
        // flicker when the keys of a fast typist light one after another.
        m_light->setKeyValueAt(0.0, 1.0);
        m_light->setKeyValueAt(0.6, 1.0);
        m_light->setKeyValueAt(1.0, 0.0);
        connect(m_light, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        connect(m_light, &QVariantAnimation::finished, this, qOverload<>(&QWidget::update));
    }
    m_light->stop();
    m_light->start();
    update();
    Q_EMIT lit();
}

bool SpeedButton::isLit() const
{
    return m_light && m_light->state() != QAbstractAnimation::Stopped;
}

void SpeedButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SpeedButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SpeedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const bool sunken = isDown();

    // The content, glyph above caption, centred as one block; it shifts by a pixel while held,
    // as a pressed flat button does.
    const QString caption = text();
    const QFontMetrics fm(font());
    const int gap = (!m_glyph.isNull() && !caption.isEmpty()) ? 2 : 0;
    const QSize glyphSize = m_glyph.isNull() ? QSize() : m_glyph.deviceIndependentSize().toSize();
    const int blockHeight = glyphSize.height() + gap + (caption.isEmpty() ? 0 : fm.height());
    const int offset = sunken ? 1 : 0;
    int y = (height() - blockHeight) / 2 + offset;
    if (!m_glyph.isNull()) {
        painter.drawPixmap((width() - glyphSize.width()) / 2 + offset, y, m_glyph);
        y += glyphSize.height() + gap;
    }
    if (!caption.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(offset, y, width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, caption);
    }

    // Held and dragged off, the button looks as it does untouched: what shows is whether a
    // release now would click it.
    const bool hovered = m_hovered && !(QGuiApplication::mouseButtons() & Qt::LeftButton);
    if (sunken || hovered) {
        // A flat button shows its edge only while the pointer is over it, tinted with the
        // desktop's highlight so that it reads on the white keyboard and on the blue column
        // alike; while held it darkens and its edge sinks.
        QColor tint = palette().color(QPalette::Highlight);
        tint.setAlpha(sunken ? 70 : 30);
        painter.fillRect(rect(), tint);
        QColor edge = palette().color(QPalette::Highlight);
        edge.setAlpha(200);
        painter.setPen(sunken ? palette().color(QPalette::Shadow) : edge);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(edge);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }

    // The light, over everything: a stronger wash than the pressed look and a solid two-pixel
    // ring that neither hover nor press draws, so that it reads at a glance while the eyes are
    // on the text. The cap's crimson glyph stays legible through the wash.
    if (isLit()) {
        const qreal level = m_light->currentValue().toReal();
        QColor wash = palette().color(QPalette::Highlight);
        wash.setAlphaF(float(0.45 * level));
        painter.fillRect(rect(), wash);
        QColor ring = palette().color(QPalette::Highlight);
        ring.setAlphaF(float(level));
        painter.setPen(QPen(ring, 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void ScreenCentring::shown(QWidget *window)
{
    centre(window);
    m_waitingForFrame = true;
}

void ScreenCentring::moved(QWidget *window)
{
    if (!m_waitingForFrame)
        return;
    const QRect frame = window->frameGeometry();
    // Window systems differ on whether the frame or the client area went where it was put.
    if (frame.topLeft() != m_placedAt && window->geometry().topLeft() != m_placedAt) {
        m_waitingForFrame = false; // moved by someone else: their place stands
        return;
    }
    if (frame.size() != m_frameUsed) {
        m_waitingForFrame = false;
        centre(window);
    }
}

void ScreenCentring::centre(QWidget *window)
{
    const QScreen *target = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!target)
        return;
    const QRect area = target->availableGeometry();
    m_frameUsed = window->frameGeometry().size().expandedTo(window->size());
    m_placedAt = QPoint(area.left() + std::max(0, (area.width() - m_frameUsed.width()) / 2),
                        area.top() + std::max(0, (area.height() - m_frameUsed.height()) / 2));
    window->move(m_placedAt);
}

QString picturePath(pictures::Id id)
{
    return QStringLiteral(":/pictures/") + QString::fromLatin1(pictures::picture(id).file);
}

QPixmap loadPicture(pictures::Id id)
{
    const QString resource = picturePath(id);
    const QSize expectedSize(pictures::picture(id).width, pictures::picture(id).height);
    // A screen scaled by two or more gets the picture drawn at twice the size, where there is
    // one, so that it stays crisp instead of being blown up.
    if (qApp->devicePixelRatio() > 1.0) {
        QString twice = resource;
        twice.insert(twice.lastIndexOf(u'.'), u"@2x");
        QPixmap pixmap(twice);
        if (!pixmap.isNull()) {
            pixmap.setDevicePixelRatio(2.0);
            return pixmap;
        }
    }
    QPixmap pixmap(resource);
    if (!pixmap.isNull())
        return pixmap;
    QPixmap placeholder(expectedSize);
    placeholder.fill(QColor(0xe0, 0xe0, 0xe0));
    return placeholder;
}

QPixmap glyphWithTransparentCorner(const QPixmap &glyph)
{
    if (glyph.isNull())
        return glyph;
    QImage image = glyph.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == key)
                line[x] = 0;
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(glyph.devicePixelRatio());
    return result;
}

AfterFirstPaint::AfterFirstPaint(QWidget *watched, std::function<void()> then)
    : QObject(watched)
    , m_then(std::move(then))
{
    watched->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // Queued, so that the paint under way and the flush to the screen finish first.
        QTimer::singleShot(0, watched, std::move(m_then));
        deleteLater();
    }
    return false;
}
