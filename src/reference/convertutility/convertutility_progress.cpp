/*
 * Draws the percentage line. Each call rewrites it after a carriage return only when the
 * percentage rises, and the destructor ends it if anything was shown.
 */
#include "reference/convertutility/convertutility_progress.hpp"

#include <algorithm>

namespace ades {

ProgressDisplay::~ProgressDisplay() {
    if (shownPercent_ >= 0) {
        err_ << '\n';
        err_.flush();
    }
}

void ProgressDisplay::operator()(std::uintmax_t bytesRead, std::uintmax_t bytesTotal) {
    if (!enabled_ || bytesTotal == 0) {
        return;
    }
    // E.g. 512 of 2048 bytes gives 25; reads past the total stop at 100.
    const int percent =
        static_cast<int>(std::min<std::uintmax_t>(100, bytesRead * 100 / bytesTotal));
    if (percent <= shownPercent_) {
        return;
    }
    shownPercent_ = percent;
    err_ << '\r' << toolName_ << ": " << percent << '%';
    err_.flush();
}

}  // namespace ades
