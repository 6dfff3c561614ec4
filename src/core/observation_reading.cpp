#include "core/observation_reading.hpp"

#include <optional>
#include <string>

#include "core/ades_xml/ades_xml.hpp"
#include "core/errors.hpp"
#include "core/obs80/obs80.hpp"
#include "core/psv/psv.hpp"

namespace vantiro {

AstrometryDocument read_observations(const ExaminedInput& input, ObservationSink& sink, const ReadingOptions& options) {
    const std::optional<Format> source = input.source().readable();
    if (!source) throw ConversionError("Unknown source format: " + std::string(input.source().name()));
    AstrometryDocument head;
    switch (source->family) {
        case FormatFamily::Obs80:
            read_obs80(input.text(), sink, head, options.progress, RawObs80Lines::Drop, options.obs80_fields);
            break;
        case FormatFamily::AdesXml:
            read_ades_xml(input.text(), sink, head, options.progress);
            break;
        case FormatFamily::AdesPsv:
            read_ades_psv(input.text(), version_text(source->version), sink, head, options.progress);
            break;
    }
    head.source_format = std::string(source->name());
    return head;
}

}  // namespace vantiro
