// Holds the desktop's flips to 60 a second, whatever the display does. Pure logic on a clock
// the caller reads, so the rules can be checked without waiting.
#pragma once

#include <cstdint>

namespace plimbo {

// Times are nanoseconds on a steady clock.
inline constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
inline constexpr int kPicturesPerSecond = 60;
inline constexpr std::int64_t kFramePeriodNs = kNanosPerSecond / kPicturesPerSecond;

// Used by the desktop's Present only. Two ways of pacing:
// - vsync: the display runs at 60 Hz and its present waits for the vertical blank, so the
//   pacer adds no wait. If presents come back much faster than a frame (the driver or the
//   compositor ignores the wait), the pacer falls back to its timer for good.
// - timer: each flip is held until one period after the previous one. A flip that comes late
//   by less than a period keeps the schedule, so the next one catches up and the average
//   stays at 60; later than that (the menu's pause, a long Speed, a stall), the schedule
//   starts again from the late flip instead of rushing to make up for it.
class FramePacer {
public:
    explicit FramePacer(bool vsyncAt60, std::int64_t periodNs = kFramePeriodNs);

    // How long to wait at `nowNs` before presenting (0 for at once).
    std::int64_t WaitBeforePresent(std::int64_t nowNs);
    // Tells the pacer a present finished at `nowNs`.
    void Presented(std::int64_t nowNs);
    // False once the pacer runs on its timer; the caller then turns the display's vsync off.
    bool UsesVsync() const { return vsync_; }

    // Presents in a row, each far quicker than a period, that show vsync is not waiting.
    static constexpr int kQuickPresentsForFallback = 10;

private:
    std::int64_t period_;
    bool vsync_;
    bool started_ = false;
    std::int64_t scheduled_ = 0;   // the time the last flip was due (timer)
    std::int64_t lastPresent_ = 0; // when the last present finished (vsync check)
    int quickPresents_ = 0;
};

} // namespace plimbo
