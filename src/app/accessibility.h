#pragma once

// What assistive technology (AT-SPI, and so Orca, on Linux; UI Automation on Windows) is told
// about controls whose role Qt cannot guess: a picture or a label made clickable, a bevelled
// panel, a window built on a plain widget, a button that stands for an on/off setting.

#include <QAccessible>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QRect;
class QWidget;

namespace accessibility {

// The name of a widget's press action, as screen readers know it.
QString pressActionName();

// Shows `widget` with `role` and `name` (an empty name keeps what Qt derives, such as a window's
// caption). A `press` makes it a control with a press action that runs `press`. Call before
// anything has asked for the widget's interface.
void describe(QWidget *widget, QAccessible::Role role, const QString &name, std::function<void()> press = {});

// Shows `button` as a checkable control named `name`, checked whenever `isOn` says so, whose
// press action clicks it.
void describeToggle(QAbstractButton *button, const QString &name, std::function<bool()> isOn);

// Tells assistive technology that the checked state of `button` has just changed.
void announceCheckedChange(QAbstractButton *button);

// A list that one widget draws row by row, as assistive technology reads it.
struct DrawnList
{
    std::function<QStringList()> rows;
    std::function<int()> current;          // the highlighted row, or -1
    std::function<QRect(int row)> rowRect; // in the widget's coordinates
    std::function<void(int row)> press;    // what a click on the row does
};

// Shows `widget` as a list named `name` whose rows are list items named by their texts, the
// highlighted one selected, each with a press action. Call before anything has asked for the
// widget's interface.
void describeList(QWidget *widget, const QString &name, DrawnList list);

// Tells assistive technology that the rows of a described list were replaced.
void announceRows(QWidget *list);

// Tells assistive technology that `row` of a described list is now the highlighted one.
void announceCurrentRow(QWidget *list, int row);

} // namespace accessibility
