#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QLabel;

namespace tessara {

// What a screen reader meets in the game's windows. Qt's own interfaces serve most
// controls; these fill the gaps: a label spoken with its caption, a status line spoken as an
// alert, controls that are pictures or plain text but act as buttons, a group of controls
// that the window does not hold in a widget of their own, and windows that leave out the
// shapes drawn on them. Nothing here changes what a window looks like or does.

// Makes Qt build the object's interface afresh at the next question. An interface is
// built at the first event that names the object, which may come while a base class is
// still being constructed or before the widget is marked by a call below: each call below
// does this itself, and a widget whose class has an interface of its own calls it at the
// end of its constructor.
void respeak(QObject* object);

// Installs the factory for the program's life, the first time it is called for it: each
// class with an interface of its own calls it as it makes a widget, the calls below too.
template <QAccessible::InterfaceFactory factory>
void installFactoryOnce()
{
    [[maybe_unused]] static const bool installed = (QAccessible::installFactory(factory), true);
}

// The label is spoken as "caption text", or "caption whenEmpty" while the text is empty (the
// caption alone when whenEmpty is empty too); its text changes are announced as name
// changes, as Qt's own label does.
void setSpokenCaption(QLabel* label, const QString& caption, const QString& whenEmpty = {});

// The control is drawn but never spoken, as one whose words another control already says.
void setUnspoken(QWidget* widget);

// The label is a message line: spoken as an alert, its text as its name.
void setSpokenAlert(QLabel* label);

// Tells a screen reader that the alert label, just shown, has a message to say now. Qt's
// AT-SPI bridge passes no alert event on, and screen readers speak an alert as it starts
// showing: a label that was showing already says so once more.
void announceAlert(QLabel* label, bool wasShowing);

// Says the text to a screen reader at once, without anything showing on the screen: as an
// announcement where Qt has them (from 6.8), else as a notification of the window that
// starts to show, which is what screen readers present of an object appearing.
void announce(QWidget* window, const QString& text);

// The window is spoken as the given role, with its controls but without the ShapeWidgets
// drawn on it, and with each AccessibleGroup in place of its members.
void setSpokenWindow(QWidget* window, QAccessible::Role role);

// Controls that belong together without a widget of their own, such as the palette's slots:
// a screen reader meets one group of the role and name, holding the members in the order
// given. It is a child of the window, which must be the members' parent.
class AccessibleGroup : public QObject {
    Q_OBJECT
public:
    AccessibleGroup(const QString& name, QAccessible::Role role, QWidget* window);

    void setMembers(const std::vector<QWidget*>& members);
    const std::vector<QPointer<QWidget>>& members() const { return m_members; }
    QWidget* window() const;
    QAccessible::Role role() const { return m_role; }

    // The group a widget belongs to, or null.
    static AccessibleGroup* of(const QWidget* widget);

private:
    QAccessible::Role m_role;
    std::vector<QPointer<QWidget>> m_members;
};

// A widget spoken as a control of the given role whose press action runs the given step,
// the very step a click runs. Its name and state come from the widget unless a subclass
// says more; a member of an AccessibleGroup has the group as its parent.
class AccessibleControl : public QAccessibleWidget {
public:
    // keyBinding: says the keys that do the same from anywhere in the window, if any.
    AccessibleControl(QWidget* widget, QAccessible::Role role, std::function<void()> press,
                      std::function<QString()> keyBinding = {});

    QAccessibleInterface* parent() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

private:
    std::function<void()> m_press;
    std::function<QString()> m_keyBinding;
};

} // namespace tessara
