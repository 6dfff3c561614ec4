#pragma once
// Inputs holding several ADES blocks: counting, splitting and merging.

#include <string>
#include <string_view>
#include <vector>

#include "model/document.hpp"

namespace vantiro {

std::vector<std::string> split_ades_blocks(std::string_view text, std::string_view source_format = {},
                                           std::string_view filename = {});
std::size_t count_ades_blocks(std::string_view text, std::string_view source_format = {},
                              std::string_view filename = {});
AstrometryDocument merge_documents(std::vector<AstrometryDocument> documents);

}  // namespace vantiro
