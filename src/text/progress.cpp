/*
 * Draws a one-line progress display. report() records the latest counts and redraws only once the
 * redraw interval has passed since the last draw. draw() builds the line, pads it over a longer
 * previous one and returns the cursor with '\r'. drawn_width_ tells finish() and the destructor
 * whether a line is on screen to end.
 */
#include "text/progress.hpp"

#include <algorithm>
#include <ostream>
#include <utility>

namespace vantiro::text {

// Commas are inserted from the right, so earlier positions stay valid. For 1234567: "1234,567",
// then "1,234,567"; the loop stops at 1.
std::string group_thousands(std::size_t value) {
    std::string digits = std::to_string(value);
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, 1, ',');
    }
    return digits;
}

ProgressLine::ProgressLine(std::ostream& out, std::size_t total_bytes, std::string item_name,
                           std::chrono::milliseconds redraw_interval)
    : out_(out),
      total_bytes_(total_bytes),
      item_name_(std::move(item_name)),
      redraw_interval_(redraw_interval),
      start_(Clock::now()),
      last_draw_(start_) {}

ProgressLine::~ProgressLine() {
    if (drawn_width_ != 0) out_ << '\n' << std::flush;
}

void ProgressLine::report(std::size_t items, std::size_t bytes) {
    items_ = items;
    bytes_ = bytes;
    const Clock::time_point now = Clock::now();
    // A pass shorter than the interval after start_ never draws.
    if (now - last_draw_ >= redraw_interval_) draw(now);
}

void ProgressLine::finish() {
    if (drawn_width_ == 0) return;
    draw(Clock::now());
    out_ << '\n' << std::flush;
    drawn_width_ = 0;
}

void ProgressLine::draw(Clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const auto rate = seconds > 0 ? static_cast<std::size_t>(static_cast<double>(items_) / seconds) : 0;
    // An empty input shows 100%. Bytes beyond the stated total are capped at 100%.
    const std::size_t percent = total_bytes_ == 0 ? 100 : std::min<std::size_t>(100, bytes_ * 100 / total_bytes_);
    std::string line = group_thousands(items_) + " " + item_name_ + ", " + group_thousands(rate) + "/s, " +
                       std::to_string(percent) + "% read";
    const std::size_t width = line.size();
    // Blanks over what is left of a longer line drawn before.
    if (width < drawn_width_) line.append(drawn_width_ - width, ' ');
    out_ << '\r' << line << std::flush;
    // Kept nonzero, so finish() and the destructor know a line is on screen.
    drawn_width_ = std::max(width, std::size_t{1});
    last_draw_ = now;
}

}  // namespace vantiro::text
