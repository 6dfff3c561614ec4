/*
 * Formats the magnitude and catalogue columns of an 80-column line and maps a catalogue code back
 * to its ADES name. The name-to-code and code-to-name conversions both go through the obs80 code
 * tables.
 */
#include "core/obs80/obs80_photometry.hpp"

#include "obs80/codes.hpp"
#include "obs80/fixed_width.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

constexpr int kMagWidth = 5;
constexpr int kMagDecimalColumn = 3;

}  // namespace

std::string _format_obs80_mag(std::string_view mag) {
    const std::string_view text = text::trim(mag);
    if (text.empty()) {
        return std::string(kMagWidth, ' ');
    }
    // align_decimal places the point in the third column, and the result is cut to five code
    // points.
    if (const auto aligned = obs80::align_decimal(text, kMagWidth, kMagDecimalColumn)) {
        return std::string(text::slice(aligned->text, 0, kMagWidth));
    }
    // More than one decimal point: keep the text as it stands.
    if (text::length(text) <= kMagWidth - 1) {
        return text::pad_left(text, kMagWidth - 1) + ' ';
    }
    return std::string(text::slice(text, 0, kMagWidth));
}

std::string _format_obs80_catalog_ref(std::string_view ast_cat) {
    const std::string_view name = text::trim(ast_cat);
    // A name missing from the table gives the same blank code as an empty name.
    const auto code = name.empty() ? std::nullopt : obs80::catalogue_to_code.find(name);
    std::string field = code ? std::string(*code) : std::string(" ");
    field.append(5, ' ');
    return field;
}

std::string _read_obs80_catalog(std::string_view code) {
    const std::string_view trimmed_code = text::trim(code);
    const auto name = trimmed_code.empty() ? std::nullopt : obs80::code_to_catalogue.find(trimmed_code);
    // A code the table does not know is returned trimmed, unchanged.
    return std::string(name ? *name : trimmed_code);
}

}  // namespace vantiro
