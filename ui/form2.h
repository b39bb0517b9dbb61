#pragma once

#include <QWidget>

class QProgressBar;

namespace tessara {

// The title window: its one job is to start the game.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);

signals:
    // "Start Game >>" was pressed: the progress bar is full and the window is closing.
    void startGame();

private:
    void startGameStep();

    QProgressBar* m_progress = nullptr;
};

} // namespace tessara
