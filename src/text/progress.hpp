#pragma once
// Progress of a long pass over an input: the interface readers report to, and a one-line display
// that redraws itself in place on a terminal.

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

namespace vantiro::text {

// Receives the progress of a pass over an input. Readers report every kProgressInterval lines or
// records, never per character, so a sink may take its time.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // `items` done so far and `bytes` of the input read so far.
    virtual void report(std::size_t items, std::size_t bytes) = 0;
};

inline constexpr std::size_t kProgressInterval = 8192;

// Forwards a part's progress as progress of the whole, for a pass that reads an input in parts.
class PartProgress final : public ProgressSink {
public:
    PartProgress(ProgressSink& whole, std::size_t items_before, std::size_t bytes_before) noexcept
        : whole_(whole), items_before_(items_before), bytes_before_(bytes_before) {}
    void report(std::size_t items, std::size_t bytes) override {
        whole_.report(items_before_ + items, bytes_before_ + bytes);
    }

private:
    ProgressSink& whole_;
    std::size_t items_before_;
    std::size_t bytes_before_;
};

// Shows "120,000 observations, 95,000/s, 12% read" on one line of `out`, drawn again over itself
// (carriage return) at most every redraw interval. A pass shorter than that shows nothing.
class ProgressLine final : public ProgressSink {
public:
    static constexpr std::chrono::milliseconds kRedrawInterval{250};

    // `total_bytes` is the size of the input; `item_name` the plural of what is counted.
    ProgressLine(std::ostream& out, std::size_t total_bytes, std::string item_name,
                 std::chrono::milliseconds redraw_interval = kRedrawInterval);
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    // Ends a line left open by a pass that did not finish, so that what follows starts afresh.
    ~ProgressLine();

    void report(std::size_t items, std::size_t bytes) override;

    // Draws the last state reported and ends the line, if the line was shown at all.
    void finish();

private:
    using Clock = std::chrono::steady_clock;

    void draw(Clock::time_point now);

    std::ostream& out_;
    std::size_t total_bytes_;
    std::string item_name_;
    std::chrono::milliseconds redraw_interval_;
    Clock::time_point start_;
    Clock::time_point last_draw_;
    std::size_t items_ = 0;
    std::size_t bytes_ = 0;
    std::size_t drawn_width_ = 0;  // of the line on screen, 0 before the first draw
};

// `value` with a comma between groups of three digits: "1,234,567".
std::string group_thousands(std::size_t value);

}  // namespace vantiro::text
