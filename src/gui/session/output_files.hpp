#pragma once
// What Save writes of the output pane: its text into the file chosen, or, when it holds several
// ADES XML documents (blocks converted separately), each document into a file of its own named
// after the one chosen with the block's number, as the command line writes them. One file holds
// one XML document.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "core/conversion_request.hpp"

namespace vantiro::gui {

struct OutputFile {
    std::filesystem::path path;
    std::string_view text;  // without the white space at its end
};

// The files for `content`, a pane holding `format` (nothing when not known), saved as `chosen`.
std::vector<OutputFile> output_files(const std::filesystem::path& chosen, std::string_view content,
                                     std::optional<Format> format);

// How many XML documents `content`, a pane holding `format`, holds: 0 for any other format.
std::size_t xml_documents_in(std::string_view content, std::optional<Format> format);

}  // namespace vantiro::gui
