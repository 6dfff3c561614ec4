// Local plausibility checks of an input: the reader's warnings, then per-observation findings.

#include "core/pipeline.hpp"

namespace vantiro {
namespace {

bool valid_ra(const std::optional<double>& ra) { return ra && *ra >= 0.0 && *ra < 360.0; }
bool valid_dec(const std::optional<double>& dec) { return dec && *dec >= -90.0 && *dec <= 90.0; }

}  // namespace

std::vector<std::string> validate(const ExaminedInput& input) {
    const AstrometryDocument document = parse(input);
    std::vector<std::string> findings = document.warnings;
    if (document.observations.empty()) findings.emplace_back("No observations found.");

    const bool header_has_station = !document.header.mpc_code.empty();
    std::size_t index = 0;
    for (const Observation& observation : document.observations) {
        const std::string prefix = "Observation " + std::to_string(++index) + ": ";
        if (observation.obs_time.empty()) findings.push_back(prefix + "missing obsTime/date.");
        if (observation.kind == ObservationKind::Radar) continue;  // no position, stations as trx/rcv
        if (!valid_ra(observation.ra_deg)) findings.push_back(prefix + "invalid RA.");
        if (!valid_dec(observation.dec_deg)) findings.push_back(prefix + "invalid Dec.");
        if (observation.stn.empty() && !header_has_station) findings.push_back(prefix + "missing station code.");
    }
    return findings;
}

}  // namespace vantiro
