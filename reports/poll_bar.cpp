/*
 * Shows a share as a textless bar from 0 to 100, keeping the exact value beside it.
 */
#include "reports/poll_bar.h"

#include <algorithm>
#include <cmath>

namespace tessara {

PollBar::PollBar(QWidget* parent)
    : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    setFocusPolicy(Qt::NoFocus);
}

void PollBar::setShare(float share)
{
    m_share = share;
    // QProgressBar ignores values outside its range, hence the clamp.
    setValue(static_cast<int>(std::lround(std::clamp(share, 0.0f, 100.0f))));
}

} // namespace tessara
