/*
 * Ties a callback to its thread's event dispatcher; the connection ends with this object.
 */
#include "core/label_refresh.h"

#include <QAbstractEventDispatcher>
#include <QThread>

namespace tessara {

LabelRefresh::LabelRefresh(std::function<void()> refresh, QObject* parent)
    : QObject(parent)
    , m_refresh(std::move(refresh))
{
    // The dispatcher must already exist, so the application object comes first.
    auto* dispatcher = QAbstractEventDispatcher::instance(thread());
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { m_refresh(); });
}

} // namespace tessara
