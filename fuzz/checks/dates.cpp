// The 80-column date readers of both engines and the ISO 8601 readers on any text, and the
// writers on what they read.

#include <cstddef>
#include <string>

#include "core/errors.hpp"
#include "core/obs80/obs80_dates.hpp"
#include "fuzz_input.hpp"
#include "reference/AdesError.hpp"
#include "reference/sexVals/sexVals.hpp"

namespace vantiro::fuzz {
namespace {

// The field of columns 16-32 cut as the OBS80 reader cuts it.
void own_date_field(std::string_view field) {
    const auto columns = [&](std::size_t from, std::size_t count) {
        return from < field.size() ? field.substr(from, count) : std::string_view{};
    };
    try {
        const std::string iso = obs80_date_to_iso(columns(0, 4), columns(5, 2), columns(8, 9));
        require(iso_to_obs80_date(iso).size() == 17, "a written date has 17 columns");
    } catch (const ConversionError&) {
    }
}

void own_iso_time(std::string_view time) {
    try {
        parse_iso_time(time);
        iso_to_obs80_date(time);
    } catch (const ConversionError&) {
    }
}

void toolkit(std::string_view text) {
    ades::SexagesimalCounts counts;
    for (const bool mpc_rounding : {false, true}) {
        try {
            const ades::IsoDate date = ades::sexDateToISO(text, counts, false, false, mpc_rounding);
            ades::isoToSexDate(date.timestamp, date.precTime);
        } catch (const ades::AdesError&) {
        }
    }
    try {
        ades::isoToSexDate(text, 1000);
    } catch (const ades::AdesError&) {
    }
}

}  // namespace

void check_dates(std::string_view bytes) {
    own_date_field(bytes);
    own_iso_time(bytes);
    toolkit(bytes);
}

}  // namespace vantiro::fuzz
