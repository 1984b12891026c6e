#pragma once

// Clicks for the widget tests, routed the way real ones are. QTest delivers a mouse event to the
// widget it is given, whereas a real click goes to the front-most widget under the pointer: a
// button laid over a picture, or the picture where no button covers it.

#include <QPoint>
#include <QTest>
#include <QWidget>

namespace support {

// The front-most widget at `point` (in `parent`'s coordinates), or `parent` where no child is.
inline QWidget *widgetAt(QWidget *parent, QPoint point)
{
    QWidget *child = parent->childAt(point);
    return child ? child : parent;
}

// Clicks at `point` of `parent`, delivered to whatever widget lies there.
inline void clickAt(QWidget *parent, QPoint point, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *target = widgetAt(parent, point);
    QTest::mouseClick(target, button, {}, target->mapFrom(parent, point));
}

} // namespace support
