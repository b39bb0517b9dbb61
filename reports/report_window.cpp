/*
 * Gives a report window its behaviour: modeless, self-deleting, centred, announced as a dialog,
 * with its keys led to one button. It sets no size, so the caller does that before the window is
 * centred.
 */
#include "reports/report_window.h"

#include "widgets/accessible.h"
#include "widgets/window_look.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace tessara {

namespace {

// Sees the keys the button leaves to its window.
class ReportKeys : public QObject {
public:
    ReportKeys(QWidget* window, QPushButton* button)
        : QObject(window)
        , m_window(window)
        , m_button(button)
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key the focused button ignores is passed by Qt to its parent, so it is seen here when
        // it reaches the window.
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_button->click();
            return true;
        case Qt::Key_Escape:
            // Closes without a click, so whatever is connected to the button does not run.
            m_window->close();
            return true;
        default:
            return false;
        }
    }

private:
    QWidget* m_window;
    QPushButton* m_button;
};

} // namespace

void setUpReportWindow(QWidget* window)
{
    window->setWindowModality(Qt::NonModal);
    window->setAttribute(Qt::WA_DeleteOnClose);
    centreOnScreen(window);
    setSpokenWindow(window, QAccessible::Dialog);
}

void addReportKeys(QWidget* window, QPushButton* button)
{
    window->installEventFilter(new ReportKeys(window, button));
}

} // namespace tessara
