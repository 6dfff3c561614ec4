#pragma once
// A validation tool's report file: a file with a fixed name that each run replaces as a whole.

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "text/output_file.hpp"

namespace ades {

// Lines written to the report go to a new file beside it that replaces the report when
// published; until then a report left by an earlier run stays as it was. The name is fixed by
// the tool, not chosen by the user, so whatever stands there that is no regular file (a
// symbolic link above all, planted by someone else in a shared folder) is never followed nor
// written: the report is then not written, and neither is one that the folder cannot hold.
// Such a report still takes the lines, to no effect, so that the run goes on and prints its
// verdict; publish() then fails with the reason.
class ReportFile {
public:
    explicit ReportFile(std::filesystem::path path);
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    std::ostream& stream() noexcept;
    const std::filesystem::path& path() const noexcept { return path_; }

    // Makes what was written the report. Throws AdesError when it could not be opened or
    // cannot be written.
    void publish();

private:
    std::filesystem::path path_;
    std::optional<vantiro::text::OutputFile> file_;
    std::string openFailure_;  // why file_ is absent
    std::ostream discard_{nullptr};
};

// Opens the report `path`, lets `body` write to it and publishes it, also when `body` fails:
// the report then holds what was written before the failure, which goes on to the caller.
void writeReportFile(const std::filesystem::path& path,
                     const std::function<void(std::ostream& report)>& body);

// Removes the report a former run left at `path`, so that it does not speak for a run that
// failed before it could write one. Only a regular file is removed; nothing else is touched.
void removeReportFile(const std::filesystem::path& path) noexcept;

// Gives what `prepare` gives; when it fails, removes the report at `path` and lets the failure go on.
template <typename Prepare>
auto beforeReport(const std::filesystem::path& path, Prepare&& prepare) -> decltype(prepare()) {
    try {
        return prepare();
    } catch (...) {
        removeReportFile(path);
        throw;
    }
}

}  // namespace ades
