#pragma once
// The `vantiro` command line's way to the reference toolkit: conversions through the route of
// the engine "iau", and the toolkit's schema validators.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/iau_route.hpp"
#include "bridge/iau_toolkit.hpp"
#include "core/conversion_request.hpp"
#include "core/files/input_text.hpp"
#include "core/files/text_output.hpp"

namespace vantiro::cli {

// `vantiro convert --engine iau`: the "iau" route's text for `input` and `request`, whose
// project root is set here from the running executable, handed to `output` as it comes. What
// the toolkit reports while it converts (the OBS80 lines it leaves out, for example) goes to
// `report`. Throws what the route throws.
void convert_with_reference_engine(IauRouteRequest request, const InputText& input, TextOutput& output,
                                   std::ostream& report);

struct SchemaCheckRequest {
    bool submit = true;                  // the submission schema, else the general one
    std::string_view text;               // the input, decoded
    std::optional<Format> source;        // nothing for automatic detection
    std::string input_path;              // empty for standard input
    IauToolkit toolkit = {};             // where the toolkit is; empty: beside the running program
};

// `vantiro validate --schema submit|general`: runs the toolkit's validator on an ADES XML
// input, or on the XML that the toolkit's psvtoxml makes of an ADES PSV input, and writes what
// it reports to `out`. Gives 0 when the input passed, 1 when it did not. Throws
// std::runtime_error for an input of another format, and what the bridge throws.
int check_against_schema(const SchemaCheckRequest& request, std::ostream& out, std::ostream& err);

}  // namespace vantiro::cli
