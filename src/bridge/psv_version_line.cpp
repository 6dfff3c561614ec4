/*
 * Prepares a PSV file for the toolkit. normalize_psv_version_lines rewrites version lines written
 * with spaces or a blank into "#version=NNNN"; _normalized_psv_for_iau reads the input and writes
 * a copy beside the output only when that rewriting changes the text. NormalizedPsvInput owns such
 * a copy, removes it in its destructor and keeps a RemovalOnInterrupt watch on it; a move hands
 * ownership over, so only one object removes the file.
 */
#include "bridge/psv_version_line.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "bridge/bridge_files.hpp"
#include "core/pipeline.hpp"
#include "text/regex.hpp"

namespace vantiro {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view COPY_SUFFIX = ".iau-input.psv";

// A name beside `output_path` of the shape "<stem>.iau-input-XXXXXX.psv" that no file has
// yet; the file is created empty so that no one else takes the name.
fs::path unique_copy_path(const fs::path& output_path) {
    fs::path pattern = output_path;
    pattern.replace_extension(".iau-input-XXXXXX.psv");
    std::string name = pattern.string();
    // The suffix length 4 is ".psv", so the six X's just before it are filled in; example: output
    // "out/a.xml" gives the pattern "out/a.iau-input-XXXXXX.psv".
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(),
                                "Cannot write '" + pattern.string() + "'");
    }
    ::close(fd);
    return name;
}

fs::path copy_path_for(const fs::path& output_path) {
    fs::path wanted = output_path;
    wanted.replace_extension(COPY_SUFFIX);
    if (wanted.has_parent_path()) {
        fs::create_directories(wanted.parent_path());
    }
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as taken; any other result,
    // an error included, falls back to a unique name.
    if (fs::symlink_status(wanted, error).type() == fs::file_type::not_found) {
        return wanted;
    }
    return unique_copy_path(output_path);
}

}  // namespace

std::string normalize_psv_version_lines(std::string_view text) {
    static const text::Regex with_equals_sign(R"(^\s*#\s*version\s*=\s*(\d{4})\s*$)",
                                              text::Regex::Multiline);
    static const text::Regex with_blank(R"(^\s*#\s*version\s+(\d{4})\s*$)",
                                        text::Regex::Multiline);
    // Each pattern applies per line (Multiline); example: "  # version = 2017 " becomes
    // "#version=2017", and "# version 2017" matches the second pattern. Lines with other digit
    // counts stay as they are.
    return with_blank.replace_all(with_equals_sign.replace_all(text, "#version=$1"),
                                  "#version=$1");
}

NormalizedPsvInput::NormalizedPsvInput(std::filesystem::path path, std::optional<std::filesystem::path> copy)
    : path_(std::move(path)), copy_(std::move(copy)) {
    if (copy_) copy_watch_ = std::make_unique<text::RemovalOnInterrupt>(*copy_);
}

NormalizedPsvInput NormalizedPsvInput::unchanged(std::filesystem::path input) {
    return NormalizedPsvInput(std::move(input), std::nullopt);
}

NormalizedPsvInput NormalizedPsvInput::written_copy(std::filesystem::path copy) {
    std::filesystem::path path = copy;
    return NormalizedPsvInput(std::move(path), std::move(copy));
}

NormalizedPsvInput::NormalizedPsvInput(NormalizedPsvInput&& other) noexcept
    : path_(std::move(other.path_)),
      copy_(std::exchange(other.copy_, std::nullopt)),
      copy_watch_(std::move(other.copy_watch_)) {}

NormalizedPsvInput::~NormalizedPsvInput() {
    if (copy_) {
        std::error_code ignored;
        // Errors are ignored so that a destructor never throws; a copy that cannot be removed
        // stays on disk.
        fs::remove(*copy_, ignored);
    }
}

NormalizedPsvInput _normalized_psv_for_iau(const std::filesystem::path& input_path,
                                           const std::filesystem::path& output_path) {
    const std::string original = _read_text(input_path);
    std::string normalized = normalize_psv_version_lines(original);
    // Nothing to rewrite: the original file is converted directly and no copy is made.
    if (normalized == original) {
        return NormalizedPsvInput::unchanged(input_path);
    }
    NormalizedPsvInput copy = NormalizedPsvInput::written_copy(copy_path_for(output_path));
    // The copy is owned before it is written, so a failing write still removes the file when
    // `copy` is destroyed.
    write_text(copy.path_to_convert().string(), normalized);
    return copy;
}

}  // namespace vantiro
