/*
 * Parses the trimmed TEL line of a header into ADES telescope sub-fields with a regular
 * expression, and accepts a parse only when those sub-fields format back to exactly the same text.
 * In the submission form, a line that does not parse gets placeholder sub-fields instead, and a
 * note is added to `changed` when it is given.
 */
#include "core/obs80/tel_line.hpp"

#include "model/normalize.hpp"
#include "text/regex.hpp"
#include "text/whitespace.hpp"

namespace vantiro {

std::optional<TextMap> telescope_fields_of(std::string_view tel) {
    static const text::Regex form(
        R"(^(?P<aperture>[0-9]+(?:\.[0-9]+)?)-m (?:f/(?P<fRatio>[0-9]+(?:\.[0-9]+)?) )?(?P<design>\S(?:.*\S)?) \+ (?P<detector>\S(?:.*\S)?)$)");
    const std::optional<text::RegexMatch> match = form.full_match(tel);
    if (!match) return std::nullopt;
    TextMap fields;
    for (const char* name : {"aperture", "fRatio", "design", "detector"}) {
        // A group that did not take part in the match, such as a missing f-ratio, adds no key, so
        // the map holds three or four fields.
        if (const std::optional<std::string_view> value = match->group(name)) fields[name] = std::string(*value);
    }
    // The round trip rejects a line that the regex accepts but the header formatter would write
    // differently.
    if (_format_telescope_header(fields) != tel) return std::nullopt;
    return fields;
}

void complete_obs80_telescope(Header& header, bool submission, SkippedLines* changed) {
    const std::string_view tel = text::trim(header.telescope);
    // Sub-fields that are already set are kept, and the TEL text is not parsed again.
    if (tel.empty() || !header.telescope_fields.empty()) return;
    if (std::optional<TextMap> fields = telescope_fields_of(tel)) {
        header.telescope_fields = std::move(*fields);
        return;
    }
    // Outside the submission form, an unparsed line leaves the sub-fields empty.
    if (!submission) return;
    header.telescope_fields = {{"name", std::string(tel)}, {"design", "Unknown"}, {"aperture", "9999"},
                               {"detector", "Unknown"}};
    if (changed != nullptr) {
        // The note is reported with line number 0 and quotes the TEL line as read.
        changed->push_back(SkippedLine{0,
                                       "telescope written as its name with design and detector Unknown and aperture "
                                       "9999 (the TEL line is not in the form APERTURE-m f/RATIO DESIGN + DETECTOR)",
                                       "TEL " + std::string(tel)});
    }
}

}  // namespace vantiro
