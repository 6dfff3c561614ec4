/*
 * Translates column 15 to and from the ADES mode by a linear search of the two tables in the
 * header.
 */
#include "core/obs80/obs80_codes.hpp"

#include <algorithm>

#include "text/case.hpp"

namespace vantiro {

bool is_optical_obs80_code(std::string_view code) noexcept {
    return code.size() == 1 && OPTICAL_CODES.find(code.front()) != std::string_view::npos;
}

std::string_view obs80_code_to_mode(char code) noexcept {
    const auto* const entry = std::ranges::find(OBS80_TO_MODE, code, &Obs80ModeCode::code);
    return entry != OBS80_TO_MODE.end() ? entry->mode : std::string_view("UNK");
}

char mode_to_obs80_code(std::string_view mode) {
    if (mode.empty()) {
        mode = "CCD";
    }
    const std::string upper = text::to_upper(mode);
    // "ENC" and "OCC" both write 'E', which reads back as "OCC". A mode such as "ccd" matches
    // "CCD" after upper-casing.
    const auto* const entry = std::ranges::find(MODE_TO_OBS80, std::string_view(upper), &Obs80ModeCode::mode);
    return entry != MODE_TO_OBS80.end() ? entry->code : ' ';
}

}  // namespace vantiro
