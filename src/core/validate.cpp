// Local plausibility checks of an input: the reader's warnings, then per-observation findings.
// The observations are checked as they are read, so that memory grows with the findings only.

#include "core/pipeline.hpp"
#include "core/streaming_conversion.hpp"
#include "model/observation_sink.hpp"

namespace vantiro {
namespace {

bool valid_ra(const std::optional<double>& ra) { return ra && *ra >= 0.0 && *ra < 360.0; }
bool valid_dec(const std::optional<double>& dec) { return dec && *dec >= -90.0 && *dec <= 90.0; }

// The findings of each observation, in order. Whether a missing station is a finding depends on
// the header, which is complete only once the input has been read: such findings are kept marked.
class ObservationChecks final : public ObservationSink {
public:
    struct Finding {
        std::string text;
        bool unless_header_has_station = false;
    };

    void add(const Observation& observation, std::size_t) override {
        const std::string prefix = "Observation " + std::to_string(++observations_) + ": ";
        if (observation.obs_time.empty()) findings_.push_back({prefix + "missing obsTime/date."});
        if (observation.kind == ObservationKind::Radar) return;  // no position, stations as trx/rcv
        if (!valid_ra(observation.ra_deg)) findings_.push_back({prefix + "invalid RA."});
        if (!valid_dec(observation.dec_deg)) findings_.push_back({prefix + "invalid Dec."});
        if (observation.stn.empty()) findings_.push_back({prefix + "missing station code.", true});
    }

    std::size_t observations() const noexcept { return observations_; }
    const std::vector<Finding>& findings() const noexcept { return findings_; }

private:
    std::size_t observations_ = 0;
    std::vector<Finding> findings_;
};

}  // namespace

std::vector<std::string> validate(const ExaminedInput& input) {
    ObservationChecks checks;
    const AstrometryDocument head = read_whole_input(input, checks);
    std::vector<std::string> findings = head.warnings;
    if (checks.observations() == 0) findings.emplace_back("No observations found.");
    const bool header_has_station = !head.header.mpc_code.empty();
    for (const ObservationChecks::Finding& finding : checks.findings()) {
        if (!finding.unless_header_has_station || !header_has_station) findings.push_back(finding.text);
    }
    return findings;
}

}  // namespace vantiro
