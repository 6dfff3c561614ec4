#pragma once
// --blocks separate into ADES XML with an output file. One file cannot hold several XML
// documents, so each block's document goes to a file of its own, named after the output with the
// block's number: "out.xml" gives "out-1.xml", "out-2.xml", ... (with leading zeros from ten
// blocks on, so that the names sort in block order).

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/conversion_request.hpp"
#include "core/examined_input.hpp"
#include "core/files/file_output.hpp"
#include "model/skipped_line.hpp"
#include "text/progress.hpp"

namespace vantiro::cli {

// The file of each of `blocks` blocks.
std::vector<std::filesystem::path> numbered_block_paths(const std::filesystem::path& output, std::size_t blocks);

// The blocks converted, each into its file, none of which appears before commit().
class BlockFiles {
public:
    // Converts every block of `input` (which has several) as `request` asks. Throws the first
    // block's failure; nothing is written then.
    BlockFiles(const ConversionRequest& request, const ExaminedInput& input, const std::filesystem::path& output,
               text::ProgressSink* progress);

    // The input lines left out or changed, numbered as lines of the whole input.
    const SkippedLines& skipped() const noexcept { return skipped_; }
    const std::vector<std::filesystem::path>& paths() const noexcept { return paths_; }

    // Makes every file appear.
    void commit();

private:
    std::vector<std::filesystem::path> paths_;
    std::vector<std::unique_ptr<FileOutput>> outputs_;
    SkippedLines skipped_;
};

}  // namespace vantiro::cli
