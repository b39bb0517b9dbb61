#include "reports/poll_bar.h"

#include "widgets/accessible.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <cmath>

namespace tessara {

namespace {

// The bar only shows the poll: spoken by its name, which says the share, it offers no value
// to set, and so a screen reader no Increase or Decrease.
QAccessibleInterface* pollBarFactory(const QString& key, QObject* object)
{
    if (key != QLatin1String(PollBar::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::ProgressBar);
}

} // namespace

PollBar::PollBar(QWidget* parent)
    : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    setFocusPolicy(Qt::NoFocus);
    installFactoryOnce<pollBarFactory>();
}

void PollBar::setShare(float share)
{
    m_share = share;
    // QProgressBar ignores values outside its range, hence the clamp.
    setValue(static_cast<int>(std::lround(std::clamp(share, 0.0f, 100.0f))));
}

} // namespace tessara
