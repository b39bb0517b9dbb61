#pragma once

#include <QObject>

#include <functional>

namespace tessara {

// Runs a refresh each time the event loop has handled its pending events and is about to
// wait for more, so labels show the state left by the last batch of handlers without a
// busy loop. Nested loops (a modal dialog) refresh too.
class LabelRefresh : public QObject {
    Q_OBJECT
public:
    LabelRefresh(std::function<void()> refresh, QObject* parent);

private:
    std::function<void()> m_refresh;
};

} // namespace tessara
