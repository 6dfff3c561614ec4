#pragma once
// The elements and attributes of an ADES text that no part of the document holds, one entry
// per kind (the same element, or the same attribute of the same element) counting them, the
// first as the example.

#include <cstddef>
#include <string>
#include <vector>

#include "model/skipped_line.hpp"

namespace vantiro {

class MarkupLeftOut {
public:
    // One more of the kind `reason`, met on input line `line`; `example` shows it.
    void add(const std::string& reason, std::size_t line, std::string example);
    // The entries so far, leaving none.
    SkippedLines take();

private:
    SkippedLines entries_;
};

}  // namespace vantiro
