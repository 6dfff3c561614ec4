/*
 * Splits the output pane's text into what Save writes: an ADES XML pane with more than one
 * document gives one numbered file per document, and anything else gives the chosen file alone.
 * Each text is a view into `content`, which must outlive the result.
 */
#include "gui/session/output_files.hpp"

#include "core/blocks/ades_documents.hpp"
#include "core/blocks/block_paths.hpp"
#include "text/whitespace.hpp"

namespace vantiro::gui {

std::vector<OutputFile> output_files(const std::filesystem::path& chosen, std::string_view content,
                                     std::optional<Format> format) {
    if (format && format->is_ades_xml()) {
        const std::vector<std::string_view> documents = find_ades_documents(content);
        // A single document, or none found, falls through to the one chosen file.
        if (documents.size() > 1) {
            const std::vector<std::filesystem::path> paths = numbered_block_paths(chosen, documents.size());
            std::vector<OutputFile> files;
            files.reserve(documents.size());
            for (std::size_t index = 0; index < documents.size(); ++index) {
                files.push_back(OutputFile{paths[index], text::trim_right(documents[index])});
            }
            return files;
        }
    }
    return {OutputFile{chosen, text::trim_right(content)}};
}

std::size_t xml_documents_in(std::string_view content, std::optional<Format> format) {
    return format && format->is_ades_xml() ? find_ades_documents(content).size() : 0;
}

}  // namespace vantiro::gui
