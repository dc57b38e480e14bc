// The 60-a-second schedule of the desktop's flips.
#include "game/platform/pacer/FramePacer.h"

namespace plimbo {
namespace {

// A vsync present that returns within this share of a period did not wait for the blank.
constexpr std::int64_t kQuickShareNumerator = 3;
constexpr std::int64_t kQuickShareDenominator = 4;

} // namespace

FramePacer::FramePacer(bool vsyncAt60, std::int64_t periodNs)
    : period_(periodNs), vsync_(vsyncAt60) {}

std::int64_t FramePacer::WaitBeforePresent(std::int64_t nowNs) {
    if (vsync_) {
        return 0;
    }
    if (!started_) {
        started_ = true;
        scheduled_ = nowNs;
        return 0;
    }
    const std::int64_t due = scheduled_ + period_;
    if (nowNs < due) {
        scheduled_ = due;
        return due - nowNs;
    }
    // Late: keep the schedule when a catch-up is still within one period, else start over.
    scheduled_ = nowNs - due < period_ ? due : nowNs;
    return 0;
}

void FramePacer::Presented(std::int64_t nowNs) {
    if (!vsync_) {
        return;
    }
    if (started_ &&
        (nowNs - lastPresent_) * kQuickShareDenominator < period_ * kQuickShareNumerator) {
        if (++quickPresents_ >= kQuickPresentsForFallback) {
            vsync_ = false;
            started_ = true;
            scheduled_ = nowNs;
        }
    } else {
        quickPresents_ = 0;
    }
    started_ = true;
    lastPresent_ = nowNs;
}

} // namespace plimbo
