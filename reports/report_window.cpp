/*
 * Gives report windows their common behaviour through two event filters, each owned by the window
 * it serves. One filter starts a timer when the window is activated and lets keys act only after
 * it has run out. The other waits for the first activation and then queues a single announcement
 * built from the title and the given controls. The state that says whether keys are answered is a
 * dynamic property on the window, so it can be asked for without reaching the filter.
 */
#include "reports/report_window.h"

#include "widgets/accessible.h"
#include "widgets/keys.h"
#include "widgets/window_look.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace tessara {

namespace {

constexpr char kAnswersKeysProperty[] = "tessaraReportAnswersKeys";

// Sees the keys the button leaves to its window, and Space before the button does.
class ReportKeys : public QObject {
public:
    // The window is the parent, so the filter and its timer go when the window goes.
    ReportKeys(QWidget* window, QPushButton* button)
        : QObject(window)
        , m_window(window)
        , m_button(button)
        , m_wait(new QTimer(this))
    {
        m_wait->setSingleShot(true);
        m_wait->setInterval(kReportKeysWaitMs);
        connect(m_wait, &QTimer::timeout, this,
                [window] { window->setProperty(kAnswersKeysProperty, true); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The button is filtered too, hence the test for the window. Another activation during the
        // wait starts it over: activated at 0 and again at 600 ms, the report answers from 1600
        // ms. Once the property is set, later activations change nothing.
        if (watched == m_window && event->type() == QEvent::WindowActivate &&
            !reportAnswersKeys(m_window))
            m_wait->start();
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!isPlainKey(*key))
            return false;
        // Press and release are both swallowed, because a focused button clicks on the release of
        // Space.
        if (key->key() == Qt::Key_Space)
            return true;
        // Other keys pass through the button untouched and are handled when they reach the window,
        // so one key press cannot act twice.
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (reportAnswersKeys(m_window))
                m_button->click();
            // Consumed during the wait as well, so an early key is dropped rather than passed on.
            return true;
        case Qt::Key_Escape:
            if (reportAnswersKeys(m_window))
                m_window->close();
            return true;
        default:
            return false;
        }
    }

private:
    QWidget* m_window;
    QPushButton* m_button;
    QTimer* m_wait;
};

// Speaks the report once, after Qt has told of the window and its focus.
class OpeningSpeech : public QObject {
public:
    // Held as QPointers, since a control could be deleted before the speech is put together.
    OpeningSpeech(QWidget* window, const std::vector<QWidget*>& shown)
        : QObject(window)
        , m_window(window)
        , m_shown(shown.begin(), shown.end())
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowActivate && !m_said) {
            m_said = true;
            // Queued with this object as context, so the call is dropped if the window is
            // destroyed first. The text is built when the call runs and so uses the names the
            // controls have by then.
            QMetaObject::invokeMethod(
                this, [this] { announce(m_window, spoken()); }, Qt::QueuedConnection);
        }
        // The event is left to go on, as ReportKeys needs the same activation to start its wait.
        return false;
    }

private:
    QString spoken() const
    {
        // Each part a sentence of its own, so that a screen reader pauses between them.
        const auto ended = [](const QString& text) {
            // "Citizen Poll" gains a full stop, while "Is the Mayor doing a good job?" keeps its
            // own mark.
            return text.endsWith(u'?') || text.endsWith(u'.') ? text : text + u'.';
        };
        QString text = ended(m_window->windowTitle());
        for (const QPointer<QWidget>& widget : m_shown) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            const QString name = iface ? iface->text(QAccessible::Name) : QString();
            if (!name.isEmpty())
                text += u' ' + ended(name);
        }
        return text;
    }

    QWidget* m_window;
    std::vector<QPointer<QWidget>> m_shown;
    bool m_said = false;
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
    auto* keys = new ReportKeys(window, button);
    window->installEventFilter(keys);
    // The button has the focus and gets keys first, so Space can only be stopped here; Return,
    // Enter and Escape are taken at the window.
    button->installEventFilter(keys);
}

bool reportAnswersKeys(const QWidget* window)
{
    // Until the timer sets it, the property does not exist and reads as false.
    return window->property(kAnswersKeysProperty).toBool();
}

void speakOnOpening(QWidget* window, const std::vector<QWidget*>& shown)
{
    window->installEventFilter(new OpeningSpeech(window, shown));
}

} // namespace tessara
