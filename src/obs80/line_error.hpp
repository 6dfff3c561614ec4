#pragma once
// Why an 80-column line cannot be decoded. The message names the fault and ends with the text
// it was found in, as the decoder's users report it.

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantiro::obs80 {

class LineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws LineError "Invalid MPC80COL line (" + reason + ") in line " + LF + line.
[[noreturn]] void fail_line(std::string_view reason, std::string_view line);

// Throws LineError "Invalid Sexagesimal string (" + reason + ") in string " + LF + text.
[[noreturn]] void fail_sexagesimal(std::string_view reason, std::string_view text);

// The column check: `s` must be one of `allowed` or, without `allowed`, white space only (an
// empty text fails too). Gives what is wrong ("column 1 must be blank not "x""), or nothing
// when `s` passes.
std::optional<std::string> column_value_problem(std::string_view s, int c1, int c2,
                                                std::optional<std::span<const std::string_view>> allowed);

}  // namespace vantiro::obs80
