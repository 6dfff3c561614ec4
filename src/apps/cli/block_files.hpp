#pragma once
// --blocks separate into ADES XML with an output file: each block's document goes to a file of
// its own (see numbered_block_paths).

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
