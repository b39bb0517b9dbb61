#pragma once

#include <QWidget>

class QProgressBar;

namespace tessara {

// The title window: its one job is to start the game.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);

protected:
    // Takes the keyboard as it opens, so Return starts the game.
    void showEvent(QShowEvent* event) override;

signals:
    // "Start Game >>" was pressed: the progress bar is full and the window is closing.
    void startGame();

private:
    void startGameStep();

    QProgressBar* m_progress = nullptr;
};

} // namespace tessara
