#pragma once
// Locale-independent number formatting and parsing.

#include <optional>
#include <string>
#include <string_view>

namespace vantiro::text {

// Fixed-point with exactly `decimals` decimals, correctly rounded from the double (as printf
// "%.*f" in the C locale): format_fixed(2.675, 2) == "2.67", format_fixed(-0.0, 1) == "-0.0".
std::string format_fixed(double value, int decimals);
void append_fixed(std::string& out, double value, int decimals);

// Shortest decimal text that reads back as the same double ("0.1", "1e-07", "100.0" style is
// NOT used: 100.0 gives "100").
std::string format_shortest(double value);

// Reads a whole text as a decimal floating-point number: surrounding white space allowed,
// optional sign, digits with optional fraction and exponent, or the words inf/infinity/nan in
// any letter case. Anything else (including an empty text) gives nullopt.
std::optional<double> parse_double(std::string_view s);

// Reads a whole text as a decimal integer (optional sign, surrounding white space allowed).
std::optional<long long> parse_int(std::string_view s);

// Rounds to n decimals: the double nearest to the correctly rounded decimal value.
double round_to_decimals(double value, int decimals);

}  // namespace vantiro::text
