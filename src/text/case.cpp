#include "text/case.hpp"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <stdexcept>
#include <string>

#include "text/utf8.hpp"

namespace vantiro::text {
namespace {

constexpr char ascii_lower_char(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ascii_upper_char(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string ascii_upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ascii_upper_char(c);
    return out;
}

void check(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string(what) + " failed: " + u_errorName(status));
    }
}

// Runs an ICU function of the shape f(dest, capacity, &status) -> needed length twice: once
// to learn the length, once to fill a buffer of that size.
template <typename String, typename Fill>
String with_preflight(Fill fill, const char* what) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t needed = fill(nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR) check(status, what);
    String out(static_cast<std::size_t>(needed), typename String::value_type{});
    status = U_ZERO_ERROR;
    fill(out.data(), needed, &status);
    if (status == U_STRING_NOT_TERMINATED_WARNING) status = U_ZERO_ERROR;
    check(status, what);
    return out;
}

// Malformed UTF-8 becomes U+FFFD, as everywhere else in this layer.
std::u16string to_utf16(std::string_view s) {
    return with_preflight<std::u16string>(
        [&](char16_t* dest, int32_t capacity, UErrorCode* status) {
            int32_t length = 0;
            u_strFromUTF8WithSub(dest, capacity, &length, s.data(), static_cast<int32_t>(s.size()),
                                 kReplacementChar, nullptr, status);
            return length;
        },
        "UTF-8 to UTF-16 conversion");
}

std::string to_utf8(std::u16string_view s) {
    return with_preflight<std::string>(
        [&](char* dest, int32_t capacity, UErrorCode* status) {
            int32_t length = 0;
            u_strToUTF8WithSub(dest, capacity, &length, s.data(), static_cast<int32_t>(s.size()),
                               kReplacementChar, nullptr, status);
            return length;
        },
        "UTF-16 to UTF-8 conversion");
}

enum class Mapping { Fold, Lower, Upper };

std::string map_case(std::string_view s, Mapping mapping) {
    const std::u16string source = to_utf16(s);
    const auto length = static_cast<int32_t>(source.size());
    const std::u16string mapped = with_preflight<std::u16string>(
        [&](char16_t* dest, int32_t capacity, UErrorCode* status) {
            switch (mapping) {
                case Mapping::Fold:
                    return u_strFoldCase(dest, capacity, source.data(), length, U_FOLD_CASE_DEFAULT,
                                         status);
                case Mapping::Lower:
                    return u_strToLower(dest, capacity, source.data(), length, "", status);
                case Mapping::Upper:
                    return u_strToUpper(dest, capacity, source.data(), length, "", status);
            }
            return int32_t{0};
        },
        "case mapping");
    return to_utf8(mapped);
}

}  // namespace

std::string ascii_lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ascii_lower_char(c);
    return out;
}

bool iequals_ascii(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower_char(a[i]) != ascii_lower_char(b[i])) return false;
    }
    return true;
}

std::string casefold(std::string_view s) {
    return is_ascii(s) ? ascii_lower(s) : map_case(s, Mapping::Fold);
}

std::string to_lower(std::string_view s) {
    return is_ascii(s) ? ascii_lower(s) : map_case(s, Mapping::Lower);
}

std::string to_upper(std::string_view s) {
    return is_ascii(s) ? ascii_upper(s) : map_case(s, Mapping::Upper);
}

bool starts_with_icase(std::string_view s, std::string_view prefix) {
    // ASCII folds to ASCII only, so an ASCII head of s compares byte for byte.
    if (is_ascii(prefix) && is_ascii(s.substr(0, prefix.size()))) {
        return s.size() >= prefix.size() && iequals_ascii(s.substr(0, prefix.size()), prefix);
    }
    // Folding is per code point and never shortens a code point to nothing, so the first
    // n code points of s fold to at least n code points: that head is all that needs folding.
    const std::string folded_prefix = casefold(prefix);
    const std::string folded_head = casefold(slice(s, 0, length(folded_prefix)));
    return folded_head.starts_with(folded_prefix);
}

}  // namespace vantiro::text
