#include "app/wayland.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

// Wayland, where a compositor that draws no title bar (GNOME, Weston) leaves it to the toolkit:
// Qt's own title bar always has a maximise button, and it asks for xdg_toplevel.set_maximized
// whatever the window's size limits. The compositor then sends the size of the whole screen,
// and xdg-shell makes the client take exactly that size; Weston ends the connection of one that
// does not, and the text goes with it. Qt keeps a window within its own size limits even then,
// so on Wayland a fixed-size window has no upper limit: it takes the size it is given, and its
// layout, unchanged, stands centred on the window's ground. Restored, the window gets back the
// size it had, the layout's.
//
// The lower limit stays, so that a compositor that lets the window be resized never offers a
// size the layout would not fit in. The compromise: a compositor that maximises the window on a
// screen smaller than the layout still gets the layout's size.

LayoutSizing platformLayoutSizing()
{
    return QGuiApplication::platformName().startsWith(u"wayland"_s) ? LayoutSizing::FollowsCompositor
                                                                    : LayoutSizing::Fixed;
}

namespace {

// Moves the window's children together whenever the window's size changes, so that the layout
// they form stays centred in it (its top left corner never above or left of the window's).
class LayoutCentring : public QObject
{
public:
    LayoutCentring(QWidget *window, QSize layout)
        : QObject(window)
        , m_window(window)
        , m_layout(layout)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize)
            centre();
        return QObject::eventFilter(watched, event);
    }

private:
    void centre()
    {
        const QSize room = m_window->size() - m_layout;
        const QPoint offset(std::max(0, room.width() / 2), std::max(0, room.height() / 2));
        const QPoint by = offset - m_offset;
        if (by.isNull())
            return;
        m_offset = offset;
        // Every child, not only those of the layout: what is placed over it (the list of
        // proposals) is placed in the same coordinates, and moves with it.
        for (QObject *child : m_window->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (widget && !widget->isWindow())
                widget->move(widget->pos() + by);
        }
    }

    QWidget *m_window;
    QSize m_layout;
    QPoint m_offset;
};

} // namespace

void setLayoutSize(QWidget *window, QSize layout, LayoutSizing sizing)
{
    switch (sizing) {
    case LayoutSizing::Fixed:
        window->setFixedSize(layout);
        break;
    case LayoutSizing::FollowsCompositor:
        window->setMinimumSize(layout);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->resize(layout);
        break;
    }
    new LayoutCentring(window, layout);
}
