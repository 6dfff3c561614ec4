#pragma once
// The module mpc80coltoxml: converts an OBS80 file into an ADES XML file. Lines that cannot be
// decoded are reported and left out; the conversion goes on. The output appears only when the
// whole pass succeeded.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "reference/AdesError.hpp"
#include "reference/mpc80col/mpc80col_decode.hpp"          // IWYU pragma: export
#include "reference/mpc80coltoxml/mpc80coltoxml_convert.hpp"    // IWYU pragma: export
#include "reference/mpc80coltoxml/mpc80coltoxml_parse.hpp"      // IWYU pragma: export
#include "reference/mpc80coltoxml/mpc80coltoxml_source.hpp"     // IWYU pragma: export

namespace ades {

struct Mpc80ColToXmlOptions {
    bool nosplit = false;  // keep radar pairs with both delay and Doppler in one element
    std::string input_encoding = "utf-8";
    std::string output_encoding = "utf-8";
    bool submission = false;  // leave out what the submission schema does not accept
    // Where the progress lines go, when not to the report (whose stream may carry the document).
    std::ostream* progress = nullptr;
};

// The input had lines, but none of them became an observation: no output is written.
class NoObservations : public AdesError {
public:
    using AdesError::AdesError;
};

// Converts `inmpcfile` into `outxmlfile`; without an output file the input is only checked.
// Every message goes to `report`. An input with lines of which none became an observation
// throws NoObservations, the output unwritten. When the conversion pass fails (the output cannot be
// written, a radar pair is broken in the splitting line source, the input cannot be read),
// its message is reported and the input is decoded once more without output, repeating the
// line reports; a failure of that second pass reaches the caller.
void mpc80coltoxml(const std::filesystem::path& inmpcfile, const std::optional<std::filesystem::path>& outxmlfile,
                   std::ostream& report, const Mpc80ColToXmlOptions& options = {});

}  // namespace ades
