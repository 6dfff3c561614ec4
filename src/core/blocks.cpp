#include "core/blocks.hpp"

#include "core/blocks/psv_blocks.hpp"
#include "core/blocks/xml_blocks.hpp"
#include "core/formats.hpp"

namespace vantiro {
namespace {

std::string block_source_format(std::string_view text, std::string_view source_format,
                                std::string_view filename) {
    return source_format.empty() ? detect_format_text(text, filename) : normalize_target(source_format);
}

}  // namespace

std::vector<std::string> split_ades_blocks(std::string_view text, std::string_view source_format,
                                           std::string_view filename) {
    const std::string source = block_source_format(text, source_format, filename);
    if (source.starts_with("ades-xml")) {
        return _split_xml_blocks(text);
    }
    if (source.starts_with("ades-psv")) {
        return _split_psv_blocks(text);
    }
    return {std::string(text)};
}

std::size_t count_ades_blocks(std::string_view text, std::string_view source_format,
                              std::string_view filename) {
    const std::string source = block_source_format(text, source_format, filename);
    if (source.starts_with("ades-xml")) {
        return count_xml_blocks(text);
    }
    if (source.starts_with("ades-psv")) {
        return count_psv_blocks(text);
    }
    return 1;
}

}  // namespace vantiro
