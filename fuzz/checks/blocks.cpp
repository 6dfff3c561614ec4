// The block splitter of ADES XML and PSV texts: the count taken without building the blocks
// agrees with the blocks built, and merging or converting block by block fails only with the
// engine's own errors.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/ades_xml/xml_events.hpp"
#include "core/blocks.hpp"
#include "core/conversion_request.hpp"
#include "core/errors.hpp"
#include "core/pipeline.hpp"
#include "fuzz_input.hpp"
#include "text/decode.hpp"

namespace vantiro::fuzz {

void check_blocks(std::string_view bytes) {
    const std::string text = text::decode_file_bytes(bytes);
    for (const std::string_view source : {std::string_view("ades-xml-2022"), std::string_view("ades-psv-2022")}) {
        const auto blocks = split_ades_blocks(text, source);
        require(!blocks.empty(), "a split gives at least one block");
        require(count_ades_blocks(text, source) == blocks.size(), "the count agrees with the split");
        if (blocks.size() < 2) continue;
        for (const BlockMode mode : {BlockMode::Merge, BlockMode::Separate}) {
            const ConversionRequest request{.target = Format::ades_psv(AdesVersion::V2022),
                                            .source = parse_format(source),
                                            .block_mode = mode};
            try {
                convert(request, text);
            } catch (const ConversionError&) {
            } catch (const xml::XmlParseError&) {
            }
        }
    }
}

}  // namespace vantiro::fuzz
