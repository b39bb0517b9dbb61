#include "ui/form2.h"

#include "ui/sprites.h"
#include "widgets/fonts.h"
#include "widgets/window_look.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tessara {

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

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setGeometry(8, 16, 222, 167);
    logo->setFrameShape(QFrame::Box);
    logo->setLineWidth(1);
    logo->setPixmap(gameLogo());

    auto* title = new QLabel(QStringLiteral("Tessara"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setGeometry(240, 16, 193, 25);
    title->setFont(gameFont(kTitleFontPixels, FontStyle::Bold));
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fillWithFaceColour(title);

    auto* start = new QPushButton(QStringLiteral("Start Game >>"), this);
    start->setObjectName(QStringLiteral("Command1"));
    start->setGeometry(240, 120, 193, 25);
    start->setDefault(true);
    connect(start, &QPushButton::clicked, this, &Form2::startGameStep);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("P"));
    m_progress->setGeometry(240, 160, 193, 17);
    m_progress->setRange(0, 5);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    start->setFocus();
    centreOnScreen(this);
}

void Form2::startGameStep()
{
    m_progress->setValue(m_progress->value() + 5);
    m_progress->repaint();
    // The main window opens before this one closes, so the program never passes through a
    // moment with no window and ends there.
    emit startGame();
    close();
}

} // namespace tessara
