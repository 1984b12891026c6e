#include "app/accessibility.h"

#include "app/application.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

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
    std::function<bool()> isOn;    // set for a toggle only
    std::optional<DrawnList> list; // set for a list drawn by the widget only
};

Description *descriptionOf(QObject *object)
{
    for (QObject *child : object->children()) {
        if (auto *description = dynamic_cast<Description *>(child))
            return description;
    }
    return nullptr;
}

// One row of a drawn list. It has no object of its own, so the list's interface makes it, keeps
// it for as long as the list's interface lives, and reads everything from the list each time.
class ListRow : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ListRow(QWidget *list, int row)
        : m_list(list)
        , m_row(row)
    {}

    bool isValid() const override { return drawn() && m_row < drawn()->rows().size(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_list); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? drawn()->rows().value(m_row) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect row = drawn()->rowRect(m_row);
        return {m_list->mapToGlobal(row.topLeft()), row.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.invisible = !m_list || !m_list->isVisible();
        state.selected = isValid() && drawn()->current() == m_row;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressActionName()}; }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressActionName() && isValid() && drawn()->press)
            runGuarded([this] { drawn()->press(m_row); });
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    const DrawnList *drawn() const
    {
        const Description *description = m_list ? descriptionOf(m_list) : nullptr;
        return description && description->list ? &*description->list : nullptr;
    }

    QPointer<QWidget> m_list;
    int m_row;
};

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

    // A drawn list's rows are its children, made when first asked for and kept as long as this.
    int childCount() const override
    {
        return m_description->list ? int(m_description->list->rows().size())
                                   : QAccessibleWidget::childCount();
    }

    QAccessibleInterface *child(int index) const override
    {
        if (!m_description->list)
            return QAccessibleWidget::child(index);
        if (index < 0 || index >= childCount())
            return nullptr;
        while (int(m_rows.size()) <= index)
            m_rows.push_back(
                QAccessible::registerAccessibleInterface(new ListRow(widget(), int(m_rows.size()))));
        return QAccessible::accessibleInterface(m_rows[std::size_t(index)]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!m_description->list)
            return QAccessibleWidget::indexOfChild(child);
        for (int i = 0; i < int(m_rows.size()) && i < childCount(); ++i) {
            if (QAccessible::accessibleInterface(m_rows[std::size_t(i)]) == child)
                return i;
        }
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (!m_description->list)
            return QAccessibleWidget::childAt(x, y);
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i) {
            if (m_description->list->rowRect(i).contains(at))
                return child(i);
        }
        return nullptr;
    }

    ~DescribedWidget() override
    {
        for (const QAccessible::Id id : m_rows)
            QAccessible::deleteAccessibleInterface(id);
    }

private:
    const Description *m_description;
    mutable std::vector<QAccessible::Id> m_rows;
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

void describeList(QWidget *widget, const QString &name, DrawnList list)
{
    Description *description = describedFor(widget);
    description->role = QAccessible::List;
    description->list = std::move(list);
    widget->setAccessibleName(name);
}

void announceRows(QWidget *list)
{
    QAccessibleEvent event(list, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

void announceCurrentRow(QWidget *list, int row)
{
    QAccessibleEvent event(list, QAccessible::Selection);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

} // namespace accessibility
