#pragma once
// A progress line for long conversions, shown on standard error when a person is watching.

#include <cstdint>
#include <ostream>
#include <string>

namespace ades {

// Called with the bytes read so far and the size of the whole input, it rewrites one line
// "TOOL: N%" on `err` whenever the percentage grows; the destructor ends that line. It shows
// nothing unless `enabled`, so that captured or redirected error output stays clean.
class ProgressDisplay {
public:
    ProgressDisplay(std::string toolName, std::ostream& err, bool enabled)
        : toolName_(std::move(toolName)), err_(err), enabled_(enabled) {}
    ~ProgressDisplay();
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;

    void operator()(std::uintmax_t bytesRead, std::uintmax_t bytesTotal);

private:
    std::string toolName_;
    std::ostream& err_;
    bool enabled_;
    int shownPercent_ = -1;
};

}  // namespace ades
