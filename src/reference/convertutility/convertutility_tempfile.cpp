/*
 * Creates uniquely named temporary files with mkstemp in the system temporary folder, under a
 * prefix that marks the owning process. Before the first one, it sweeps away stale files of the
 * three labels once per process. Each TemporaryFile deletes its file on destruction.
 */
#include "reference/convertutility/convertutility_tempfile.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

#include "reference/AdesError.hpp"
#include "text/stale_files.hpp"

namespace ades {
namespace {

// Every temporary file of the tools begins so.
constexpr const char* kNamePrefix = "vantiro-";

void removeFilesOfKilledRuns(const std::filesystem::path& folder) {
    // call_once runs the sweep at most once per process, however many temporary files are made.
    static std::once_flag swept;
    std::call_once(swept, [&] {
        for (const char* label : {"stdin-", "stdout-", "output-"}) {
            vantiro::text::remove_stale_entries(folder, std::string(kNamePrefix) + label);
        }
    });
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& label) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) {
        throw AdesError("cannot find the temporary folder: " + error.message());
    }
    removeFilesOfKilledRuns(folder);
    std::string pattern =
        (folder / (vantiro::text::process_owned_prefix(kNamePrefix + label + "-", '-') + "XXXXXX")).string();
    // mkstemp replaces the six X's of `pattern` in place, so pattern then holds the created name.
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) {
        throw AdesError("cannot create a temporary file in " + folder.string() + ": " +
                        std::strerror(errno));
    }
    ::close(descriptor);
    path_ = pattern;
    removal_.emplace(path_);
}

TemporaryFile::~TemporaryFile() {
    std::error_code ignored;
    // Removal errors are ignored so the destructor does not throw; a file already removed, as
    // moveFileToStream does, is no problem.
    std::filesystem::remove(path_, ignored);
}

}  // namespace ades
