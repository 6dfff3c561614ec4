/*
 * Returns the stn text of the first observation with a non-empty station, else an empty string.
 */
#include "core/ades_xml/first_station.hpp"

namespace vantiro {

std::string _first_station(const AstrometryDocument& document) {
    for (const Observation& observation : document.observations) {
        if (!observation.stn.empty()) {
            return observation.stn.str();
        }
    }
    return {};
}

}  // namespace vantiro
