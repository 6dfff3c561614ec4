/*
 * Pairs each check's name with its function in one table, built at compile time and handed out as
 * a read-only span.
 */
#include "fuzz_checks.hpp"

#include <array>

namespace vantiro::fuzz {

// kChecks is a static local, so the returned span stays valid for the whole run; it lists twelve
// checks in a fixed order.
std::span<const FuzzCheck> fuzz_checks() noexcept {
    static constexpr std::array kChecks{
        FuzzCheck{"detect", check_detect},
        FuzzCheck{"blocks", check_blocks},
        FuzzCheck{"obs80_reader", check_obs80_reader},
        FuzzCheck{"psv_reader", check_psv_reader},
        FuzzCheck{"ades_xml_reader", check_ades_xml_reader},
        FuzzCheck{"packed_id", check_packed_id},
        FuzzCheck{"sexagesimal", check_sexagesimal},
        FuzzCheck{"dates", check_dates},
        FuzzCheck{"decode80", check_decode80},
        FuzzCheck{"psvtoxml", check_psvtoxml},
        FuzzCheck{"xmltompc80col", check_xmltompc80col},
        FuzzCheck{"pipeline", check_pipeline},
    };
    return kChecks;
}

}  // namespace vantiro::fuzz
