#include "ui/form2.h"

#include "ui/logo.h"
#include "widgets/accessible.h"
#include "widgets/fonts.h"
#include "widgets/window_look.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tessara {

namespace {

enum class TitleControl {
    Picture, // the logo at its natural size inside a one-pixel border
    Label,   // opaque in the face colour, left aligned
    Button,  // the default button, with the keyboard focus when the window opens
    Bar,     // the progress bar, empty until the game starts
};

enum class TitleFont { Window, Title };

struct TitleRow {
    TitleControl kind;
    const char* name;
    QRect geometry;
    const char* text;
    TitleFont font;
};

using enum TitleControl;
using enum TitleFont;

// clang-format off
constexpr TitleRow kLayout[] = {
    // kind   name          x    y    w    h   text             font
    {Picture, "imgLogo",  {  8,  16, 222, 167}, "",              Window},
    {Label,   "Label1",   {240,  16, 193,  25}, "Tessara",       Title},
    {Button,  "Command1", {240, 120, 193,  25}, "Start Game >>", Window},
    {Bar,     "P",        {240, 160, 193,  17}, "",              Window},
};
// clang-format on

// The bar fills in one step of this size, from 0 to its maximum.
constexpr int kProgressSteps = 5;

} // namespace

Form2::Form2(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Tessara"));
    setWindowIcon(gameIcon());
    setFixedSize(442, 198);
    setFont(gameFont());
    fillWithFaceColour(this);

    QPushButton* start = nullptr;
    for (const TitleRow& row : kLayout) {
        const QString text = QString::fromLatin1(row.text);
        QWidget* control = nullptr;
        switch (row.kind) {
        case Picture: {
            auto* logo = new QLabel(this);
            logo->setFrameShape(QFrame::Box);
            logo->setLineWidth(1);
            logo->setPixmap(gameLogo());
            logo->setAccessibleName(QStringLiteral("A city street with tall buildings"));
            control = logo;
            break;
        }
        case Label: {
            auto* label = new QLabel(text, this);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            fillWithFaceColour(label);
            control = label;
            break;
        }
        case Button:
            start = new QPushButton(text, this);
            start->setDefault(true);
            connect(start, &QPushButton::clicked, this, &Form2::startGameStep);
            control = start;
            break;
        case Bar:
            m_progress = new QProgressBar(this);
            m_progress->setRange(0, kProgressSteps);
            m_progress->setValue(0);
            m_progress->setTextVisible(false);
            m_progress->setAccessibleName(QStringLiteral("Starting the game"));
            control = m_progress;
            break;
        }
        control->setObjectName(QString::fromLatin1(row.name));
        control->setGeometry(row.geometry);
        if (row.font == Title)
            control->setFont(gameFont(kTitleFontPixels, FontStyle::Bold));
    }

    start->setFocus();
    centreOnScreen(this);
    setSpokenWindow(this, QAccessible::Window);
}

void Form2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateWindow();
}

void Form2::startGameStep()
{
    m_progress->setValue(m_progress->value() + kProgressSteps);
    m_progress->repaint();
    // The main window opens before this one closes, so the program never passes through a
    // moment with no window and ends there.
    emit startGame();
    close();
}

} // namespace tessara
