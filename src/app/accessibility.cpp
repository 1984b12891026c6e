#include "app/accessibility.h"

#include "app/application.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QWidget>

namespace accessibility {

namespace {

// Rides on the widget as a child object, so it lives exactly as long as the widget and the
// factory can find it from the widget alone.
class Description : public QObject
{
public:
    explicit Description(QWidget *widget)
        : QObject(widget)
    {}

    QAccessible::Role role = QAccessible::Client;
    std::function<void()> press;
    std::function<bool()> isOn; // set for a toggle only
};

Description *descriptionOf(QObject *object)
{
    for (QObject *child : object->children()) {
        if (auto *description = dynamic_cast<Description *>(child))
            return description;
    }
    return nullptr;
}

class DescribedWidget : public QAccessibleWidget
{
public:
    DescribedWidget(QWidget *widget, const Description *description)
        : QAccessibleWidget(widget)
        , m_description(description)
    {}

    // Read on every call: the interface may be made before the description is complete.
    QAccessible::Role role() const override { return m_description->role; }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (m_description->isOn) {
            state.checkable = true;
            state.checked = m_description->isOn();
        }
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (m_description->press)
            names.prepend(pressActionName());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressActionName() && m_description->press) {
            runGuarded(m_description->press);
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == pressActionName())
            return {};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    const Description *m_description;
};

// Asked for each class of a widget's chain, most derived first, before Qt's own factories, so a
// described widget gets its description whatever its class.
QAccessibleInterface *describedFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const Description *description = descriptionOf(object);
    if (!description)
        return nullptr;
    return new DescribedWidget(static_cast<QWidget *>(object), description);
}

Description *describedFor(QWidget *widget)
{
    static const bool installed = [] {
        QAccessible::installFactory(describedFactory);
        return true;
    }();
    Q_UNUSED(installed);
    if (Description *description = descriptionOf(widget))
        return description;
    auto *description = new Description(widget);
    // A widget may have been asked for already: a button is, when its caption is set, since
    // Qt makes the interface of every control that announces a change, listened to or not. The
    // interface made then is dropped, so the next one asked for is ours.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
        made && !dynamic_cast<DescribedWidget *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    return description;
}

} // namespace

QString pressActionName()
{
    return QAccessibleActionInterface::pressAction();
}

void describe(QWidget *widget, QAccessible::Role role, const QString &name, std::function<void()> press)
{
    Description *description = describedFor(widget);
    description->role = role;
    description->press = std::move(press);
    if (!name.isEmpty())
        widget->setAccessibleName(name);
}

void describeToggle(QAbstractButton *button, const QString &name, std::function<bool()> isOn)
{
    Description *description = describedFor(button);
    description->role = QAccessible::CheckBox;
    description->press = [button] { button->click(); };
    description->isOn = std::move(isOn);
    button->setAccessibleName(name);
}

void announceCheckedChange(QAbstractButton *button)
{
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace accessibility
