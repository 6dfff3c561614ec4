#pragma once
// The `vantiro` command line: detect, convert and validate over the own engine.

#include <iosfwd>

namespace vantiro::cli {

// Exit statuses: 0 success, 1 a failed conversion, a file error or validation findings,
// 2 a usage error. With `show_progress`, a long conversion draws a progress line on `err`.
int run_vantiro(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
                bool show_progress = false);

}  // namespace vantiro::cli
