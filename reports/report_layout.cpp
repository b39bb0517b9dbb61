/*
 * Turns a table of control rows into child widgets of a report window, gives the window its frame
 * and leads its keys to one button. The functions keep no state between calls: they share only the
 * window handed to them, and a child is found again by the object name taken from its row.
 */
#include "reports/report_layout.h"

#include "reports/poll_bar.h"
#include "widgets/accessible.h"
#include "widgets/shape_widget.h"
#include "widgets/window_look.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace tessara {

namespace {

void addLabel(QWidget* window, const ReportControl& control)
{
    auto* label = new QLabel(window);
    label->setObjectName(QString::fromLatin1(control.name));
    label->setGeometry(control.geometry);
    // Left at its default, a QLabel guesses the format and would render text that looks like HTML
    // as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromLatin1(control.text));
    label->setFont(gameFont(kWindowFontPixels, control.style));
    // setAlignment replaces both directions at once, so AlignTop is joined to the row's horizontal
    // part.
    label->setAlignment(control.alignment | Qt::AlignTop);
    // An opaque label hides what lies beneath it, as the layout intends.
    if (!control.transparent)
        fillWithFaceColour(label);
}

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
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the keypad carries KeypadModifier and must still count, so that bit is masked
        // out; Ctrl+Return keeps a bit and is passed on.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_button->click();
            return true;
        case Qt::Key_Escape:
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

// Qt keeps children added to a visible window hidden until they are shown, so call this before the
// window is shown.
void addReportControls(QWidget* window, std::span<const ReportControl> controls)
{
    const QColor outline = window->palette().color(QPalette::WindowText);
    for (const ReportControl& control : controls) {
        const QString name = QString::fromLatin1(control.name);
        switch (control.kind) {
        case ControlKind::Outline:
            new ShapeWidget(name, control.geometry, std::nullopt, outline, window);
            break;
        case ControlKind::Label:
            addLabel(window, control);
            break;
        case ControlKind::Button: {
            auto* button = new QPushButton(QString::fromLatin1(control.text), window);
            button->setObjectName(name);
            button->setGeometry(control.geometry);
            break;
        }
        case ControlKind::Bar:
            new PollBar(name, control.geometry, window);
            break;
        }
    }
}

void setUpReportWindow(QWidget* window, const QString& name, const QString& caption,
                       QSize clientSize)
{
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setWindowModality(Qt::NonModal);
    // Closing deletes the window, so it must have been created with new.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFixedSize(clientSize);
    window->setFont(gameFont());
    fillWithFaceColour(window);
    window->setWindowIcon(gameIcon());
    centreOnScreen(window);
    setSpokenWindow(window, QAccessible::Dialog);
}

void addReportKeys(QWidget* window, QPushButton* button)
{
    // The window owns the filter as its child, so nothing else has to delete it.
    window->installEventFilter(new ReportKeys(window, button));
}

} // namespace tessara
