#pragma once

#include <QProgressBar>

namespace tessara {

// A poll bar over 0..100 that keeps the share it was given in single precision; the bar
// itself can show only whole percents, so it shows the nearest one.
class PollBar : public QProgressBar {
    Q_OBJECT
    Q_PROPERTY(float share READ share WRITE setShare)
public:
    explicit PollBar(QWidget* parent);

    float share() const { return m_share; }
    // Clamped to 0..100 for the bar; share() keeps the exact value.
    void setShare(float share);

private:
    float m_share = 0.0f;
};

} // namespace tessara
