#pragma once

// The few kinds of control the windows are built from: a bevelled panel, a picture, and a flat
// transparent button laid over a picture. Each is placed with fixed pixel geometry.

#include "res/picturetable.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPixmap>

#include <functional>

class QVariantAnimation;

// A panel with an optional one-pixel raised bevel drawn inside its box, filled with its colour.
class Panel : public QFrame
{
    Q_OBJECT
public:
    explicit Panel(QWidget *parent, const QString &name, QRect box, bool raisedBevel);
    void setColor(const QColor &color);

Q_SIGNALS:
    // A left click on the panel itself (not on a child): press and release inside it.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

// A picture shown at its natural size from the top-left corner, or stretched to fill its box.
class Picture : public QWidget
{
    Q_OBJECT
public:
    enum Mode { NaturalSize, Stretch, Proportional };
    explicit Picture(QWidget *parent, const QString &name, QRect box, const QPixmap &pixmap, Mode mode);
    const QPixmap &pixmap() const { return m_pixmap; }
    Mode mode() const { return m_mode; }

Q_SIGNALS:
    // A left click on the picture: press and release inside it.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_pixmap;
    Mode m_mode;
    bool m_pressed = false;
};

// A flat button: transparent, so the picture beneath shows through; a thin frame while the
// pointer is over it and a sunken one while it is held. It never takes the keyboard focus and
// answers the left button only. An optional glyph (its bottom-left colour made transparent) and
// caption are drawn centred, the glyph above the caption.
class SpeedButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SpeedButton(QWidget *parent, const QString &name, QRect box);
    void setGlyph(const QPixmap &glyph);

    // Lights the key for a moment, to show which key a letter typed on the physical keyboard
    // became; a second call restarts the light. It is only drawn: the focus, the button's state
    // and what a screen reader is told stay as they were.
    void light();
    bool isLit() const;
    // The light holds for most of this time, then fades out.
    static constexpr int LightMilliseconds = 300;

Q_SIGNALS:
    // The light was switched on or restarted.
    void lit();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPixmap m_glyph;
    bool m_hovered = false;
    QVariantAnimation *m_light = nullptr; // made on the first light: most buttons never light
};

// Centres a window on its first showing in the work area of its screen, never left of or above
// its top-left corner. A window manager's frame is known only once the window is on the screen;
// if it then turns out other than the window was centred with, and nobody has moved the window
// meanwhile, the window is centred once more, frame included. Call `shown` before the native
// window exists (from setVisible) and `moved` from the move event.
class ScreenCentring
{
public:
    void shown(QWidget *window);
    void moved(QWidget *window);

private:
    void centre(QWidget *window);
    bool m_waitingForFrame = false;
    QSize m_frameUsed; // the frame size the window was centred with
    QPoint m_placedAt; // where it put the frame's top-left corner
};

// Runs `then` once, on the event loop's next turn after `watched` has first been painted: work
// that must not compete with the first frame. Owned by `watched`; deletes itself once done.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget *watched, std::function<void()> then);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_then;
};

// Where a picture lies among the program's resources.
QString picturePath(pictures::Id id);

// Loads a picture from the program's resources. A missing picture is a build fault; it shows as
// a neutral placeholder of the size its row gives rather than an empty gap.
QPixmap loadPicture(pictures::Id id);

// A button glyph: the colour of its bottom-left pixel is made transparent.
QPixmap glyphWithTransparentCorner(const QPixmap &glyph);
