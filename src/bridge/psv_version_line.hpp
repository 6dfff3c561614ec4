#pragma once
// Preparing a PSV file for the toolkit's PSV converter, which reads only the strict version
// line "#version=NNNN".

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "text/removal_on_interrupt.hpp"

namespace vantiro {

// `text` with every loose version line ("# version = 2017", "#version 2017", with any white
// space around the parts; "version" in lower case, four digits) rewritten as "#version=NNNN".
// The white space the patterns take in includes line breaks, so blank lines directly before
// and after a version line go as well; at the very end of the text its last line break goes.
std::string normalize_psv_version_lines(std::string_view text);

// The PSV file to convert and, when a normalised copy had to be written, that copy, which is
// deleted when this object goes out of scope (a failure to delete it is ignored) and, while it
// exists, when the process is interrupted (RemovalOnInterrupt).
class NormalizedPsvInput {
public:
    // The input converted as it is.
    static NormalizedPsvInput unchanged(std::filesystem::path input);
    // A normalised copy, converted and then deleted.
    static NormalizedPsvInput written_copy(std::filesystem::path copy);

    NormalizedPsvInput(NormalizedPsvInput&& other) noexcept;
    NormalizedPsvInput& operator=(NormalizedPsvInput&&) = delete;
    NormalizedPsvInput(const NormalizedPsvInput&) = delete;
    NormalizedPsvInput& operator=(const NormalizedPsvInput&) = delete;
    ~NormalizedPsvInput();

    const std::filesystem::path& path_to_convert() const noexcept { return path_; }
    // The copy to delete afterwards, or nothing when the input is converted as it is.
    const std::optional<std::filesystem::path>& copy_to_delete() const noexcept { return copy_; }

private:
    NormalizedPsvInput(std::filesystem::path path, std::optional<std::filesystem::path> copy);

    std::filesystem::path path_;
    std::optional<std::filesystem::path> copy_;
    std::unique_ptr<text::RemovalOnInterrupt> copy_watch_;
};

// Reads `input_path`; when normalize_psv_version_lines changes its text, writes the changed
// text (UTF-8, LF) beside `output_path` as "<output name without its last extension>
// .iau-input.psv", creating missing folders, and converts that copy instead. A file already at
// that place is left alone: the copy then gets a unique name of the same shape. Throws
// std::system_error when the input cannot be read or the copy cannot be written.
NormalizedPsvInput _normalized_psv_for_iau(const std::filesystem::path& input_path,
                                           const std::filesystem::path& output_path);

}  // namespace vantiro
