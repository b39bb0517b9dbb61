#include "widgets/accessible.h"

#include "widgets/shape_widget.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace tessara {

namespace {

// Set on the widgets whose interface comes from this file.
constexpr char kCaptionProperty[] = "tessaraSpokenCaption";
constexpr char kWhenEmptyProperty[] = "tessaraSpokenWhenEmpty";
constexpr char kUnspokenProperty[] = "tessaraUnspoken";
constexpr char kAlertProperty[] = "tessaraSpokenAlert";
constexpr char kWindowRoleProperty[] = "tessaraSpokenWindowRole";
constexpr char kGroupProperty[] = "tessaraSpokenGroup";
constexpr char kAnnouncerName[] = "tessaraAnnouncer";

// The label's text, or nothing once the label is being destroyed: Qt may ask for the name
// while the QWidget part alone is left, which is no QLabel any more.
QString labelText(const QAccessibleWidget* iface)
{
    const auto* label = qobject_cast<const QLabel*>(iface->object());
    return label ? label->text() : QString();
}

class CaptionedLabel : public QAccessibleWidget {
public:
    CaptionedLabel(QLabel* label, QString caption, QString whenEmpty)
        : QAccessibleWidget(label, QAccessible::StaticText)
        , m_caption(std::move(caption))
        , m_whenEmpty(std::move(whenEmpty))
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        QString shown = labelText(this);
        if (shown.isEmpty())
            shown = m_whenEmpty;
        return shown.isEmpty() ? m_caption : m_caption + u' ' + shown;
    }

private:
    QString m_caption;
    QString m_whenEmpty;
};

class AlertLabel : public QAccessibleWidget {
public:
    explicit AlertLabel(QLabel* label)
        : QAccessibleWidget(label, QAccessible::AlertMessage)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return labelText(this);
        return QAccessibleWidget::text(t);
    }
};

// A shape, or a control left unspoken, is drawn, never spoken: its interface is never valid,
// so no event of it reaches a screen reader. Qt 6.4 sends none; Qt 6.8 sends its focus,
// show and hide from no object at all, which the screen reader's AT-SPI library drops.
class Unspoken : public QAccessibleWidget {
public:
    explicit Unspoken(QWidget* widget)
        : QAccessibleWidget(widget)
    {}

    bool isValid() const override { return false; }
};

// What announce() last said for a window, met as a notification that starts showing at
// every message; it is nobody's child, so it is met only through its events.
class AnnouncerInterface : public QAccessibleObject {
public:
    explicit AnnouncerInterface(QObject* announcer)
        : QAccessibleObject(announcer)
    {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(ownWindow());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QWindow* window() const override { return ownWindow()->windowHandle(); }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? object()->property(kAnnouncerName).toString() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QRect rect() const override { return {}; }

private:
    QWidget* ownWindow() const { return static_cast<QWidget*>(object()->parent()); }
};

// The window's children as a screen reader meets them: no shapes, no control hidden for
// good, and a group in place of its members, where its first member stands.
QObjectList spokenChildren(const QWidget* window)
{
    QObjectList spoken;
    for (QObject* object : window->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow() || qobject_cast<ShapeWidget*>(widget) ||
            widget->property(kUnspokenProperty).isValid())
            continue;
        // Before the window first shows, every child counts as hidden.
        if (widget->isHidden() && window->isVisible())
            continue;
        if (AccessibleGroup* group = AccessibleGroup::of(widget)) {
            if (!spoken.contains(group))
                spoken << group;
            continue;
        }
        spoken << widget;
    }
    return spoken;
}

// Count, child and index all go through spokenChildren, so they agree on one order.
class AccessibleWindow : public QAccessibleWidget {
public:
    AccessibleWindow(QWidget* window, QAccessible::Role role)
        : QAccessibleWidget(window, role)
    {}

    int childCount() const override { return int(spokenChildren(widget()).size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QObjectList children = spokenChildren(widget());
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object())
            return -1;
        // A widget inside a group gives -1 here, because the list holds its group instead.
        return int(spokenChildren(widget()).indexOf(child->object()));
    }
};

class GroupInterface : public QAccessibleObject {
public:
    explicit GroupInterface(AccessibleGroup* group)
        : QAccessibleObject(group)
    {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(group()->window());
    }

    int childCount() const override { return int(members().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QWidget*> list = members();
        if (index < 0 || index >= int(list.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(list[std::size_t(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<QWidget*> list = members();
        // A null child searches for a null pointer, which members() never contains, so it ends as
        // -1 too.
        const auto found = std::find(list.begin(), list.end(), child ? child->object() : nullptr);
        return found == list.end() ? -1 : int(found - list.begin());
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? group()->objectName() : QString();
    }

    QAccessible::Role role() const override { return group()->role(); }
    QAccessible::State state() const override { return {}; }
    QWindow* window() const override { return group()->window()->windowHandle(); }

    QRect rect() const override
    {
        // A null rectangle united with another yields the other, so the union can start empty.
        // Members at x 10 and x 40, each 20 wide, give a span from 10 with width 50; with no
        // members the result stays null.
        QRect around;
        for (QWidget* member : members())
            around |= QRect(member->mapToGlobal(QPoint(0, 0)), member->size());
        return around;
    }

private:
    AccessibleGroup* group() const { return static_cast<AccessibleGroup*>(object()); }

    std::vector<QWidget*> members() const
    {
        std::vector<QWidget*> list;
        // A destroyed member leaves a null QPointer; skipping it moves the later members down by
        // one index.
        for (const QPointer<QWidget>& member : group()->members())
            if (member)
                list.push_back(member);
        return list;
    }
};

QAccessibleInterface* spokenFactory(const QString&, QObject* object)
{
    if (auto* group = qobject_cast<AccessibleGroup*>(object))
        return new GroupInterface(group);
    if (object && object->objectName() == QLatin1String(kAnnouncerName))
        return new AnnouncerInterface(object);
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (qobject_cast<ShapeWidget*>(widget) || widget->property(kUnspokenProperty).isValid())
        return new Unspoken(widget);
    if (const QVariant role = widget->property(kWindowRoleProperty); role.isValid())
        return new AccessibleWindow(widget, QAccessible::Role(role.toInt()));
    auto* label = qobject_cast<QLabel*>(widget);
    if (!label)
        return nullptr;
    if (const QVariant caption = label->property(kCaptionProperty); caption.isValid())
        return new CaptionedLabel(label, caption.toString(),
                                  label->property(kWhenEmptyProperty).toString());
    if (label->property(kAlertProperty).isValid())
        return new AlertLabel(label);
    return nullptr;
}

} // namespace

// Qt keeps one interface per object and would go on using the one built before a tag changed. The
// query returns that one, or builds it, and deleting it makes the next query run the factory
// again. Tags must therefore be set before this call.
void respeak(QObject* object)
{
    if (QAccessibleInterface* built = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(built));
}

void setSpokenCaption(QLabel* label, const QString& caption, const QString& whenEmpty)
{
    installFactoryOnce<spokenFactory>();
    label->setProperty(kCaptionProperty, caption);
    label->setProperty(kWhenEmptyProperty, whenEmpty);
    respeak(label);
}

void setUnspoken(QWidget* widget)
{
    installFactoryOnce<spokenFactory>();
    widget->setProperty(kUnspokenProperty, true);
    respeak(widget);
    // Its window's children have changed.
    respeak(widget->window());
}

void setSpokenAlert(QLabel* label)
{
    installFactoryOnce<spokenFactory>();
    label->setProperty(kAlertProperty, true);
    respeak(label);
}

void announceAlert(QLabel* label, bool wasShowing)
{
    QAccessibleEvent alert(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    // A label that was hidden gets its ObjectShow event from Qt as it appears; one that was
    // already up gets none for a new message, so it is sent here.
    if (wasShowing) {
        QAccessibleEvent shown(label, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

void announce(QWidget* window, const QString& text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent said(window, text);
    said.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&said);
#else
    installFactoryOnce<spokenFactory>();
    auto* announcer =
        window->findChild<QObject*>(QLatin1String(kAnnouncerName), Qt::FindDirectChildrenOnly);
    if (!announcer) {
        announcer = new QObject(window);
        announcer->setObjectName(QLatin1String(kAnnouncerName));
    }
    announcer->setProperty(kAnnouncerName, text);
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

namespace {

// Qt's screen-reader bridge comes up when its connection to the accessibility bus does,
// which on a busy machine may be after a window has taken the keyboard: what the focus was
// then went to nobody, and the screen reader would say nothing until a key moved it. Once
// the bridge is up, the window that has the keyboard tells its focus again.
class FocusRetold : public QObject, public QAccessible::ActivationObserver {
public:
    explicit FocusRetold(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        QAccessible::installActivationObserver(this);
    }
    ~FocusRetold() override { QAccessible::removeActivationObserver(this); }
    FocusRetold(const FocusRetold&) = delete;
    FocusRetold& operator=(const FocusRetold&) = delete;

    void accessibilityActiveChanged(bool active) override
    {
        // Qt tells observers before the bridge has set up what it sends events through, so
        // the focus is told once this call is over.
        if (active)
            QMetaObject::invokeMethod(this, &FocusRetold::tell, Qt::QueuedConnection);
    }

private:
    void tell()
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != m_window)
            return;
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(focus);
        if (!spoken)
            return;
        // The map has the keyboard through its cursor's cell.
        if (QAccessibleInterface* child = spoken->focusChild())
            spoken = child;
        QAccessibleEvent focused(spoken, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }

    QWidget* m_window;
};

} // namespace

void setSpokenWindow(QWidget* window, QAccessible::Role role)
{
    installFactoryOnce<spokenFactory>();
    window->setProperty(kWindowRoleProperty, int(role));
    respeak(window);
    new FocusRetold(window);
}

AccessibleGroup::AccessibleGroup(const QString& name, QAccessible::Role role, QWidget* window)
    : QObject(window)
    , m_role(role)
{
    installFactoryOnce<spokenFactory>();
    setObjectName(name);
}

void AccessibleGroup::setMembers(const std::vector<QWidget*>& members)
{
    m_members.assign(members.begin(), members.end());
    // Every member is tagged before anything is respoken, so that no interface is rebuilt from a
    // half-tagged set.
    for (QWidget* member : members)
        member->setProperty(kGroupProperty, QVariant::fromValue<QObject*>(this));
    // The window's children have changed, and each member's parent.
    respeak(window());
    for (QWidget* member : members)
        respeak(member);
}

QWidget* AccessibleGroup::window() const { return static_cast<QWidget*>(parent()); }

// An untagged widget yields an invalid variant, which converts to null, and the cast passes that
// null on.
AccessibleGroup* AccessibleGroup::of(const QWidget* widget)
{
    return qobject_cast<AccessibleGroup*>(widget->property(kGroupProperty).value<QObject*>());
}

// Either callback may be empty: without press no press action is added, and without keyBinding the
// base class answers for the keys.
AccessibleControl::AccessibleControl(QWidget* widget, QAccessible::Role role,
                                     std::function<void()> press,
                                     std::function<QString()> keyBinding)
    : QAccessibleWidget(widget, role)
    , m_press(std::move(press))
    , m_keyBinding(std::move(keyBinding))
{}

QAccessibleInterface* AccessibleControl::parent() const
{
    // The upward link has to match the downward one: the window lists the group, so a member must
    // not name the window as its parent.
    if (AccessibleGroup* group = AccessibleGroup::of(widget()))
        return QAccessible::queryAccessibleInterface(group);
    return QAccessibleWidget::parent();
}

QStringList AccessibleControl::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // Put first, so press is the control's leading action.
    if (m_press)
        names.prepend(pressAction());
    return names;
}

void AccessibleControl::doAction(const QString& action)
{
    if (action == pressAction() && m_press) {
        m_press();
        return;
    }
    QAccessibleWidget::doAction(action);
}

QStringList AccessibleControl::keyBindingsForAction(const QString& action) const
{
    if (action == pressAction() && m_keyBinding)
        if (const QString keys = m_keyBinding(); !keys.isEmpty())
            return {keys};
    return QAccessibleWidget::keyBindingsForAction(action);
}

} // namespace tessara
