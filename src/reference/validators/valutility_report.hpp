#pragma once
// A validation tool's report file: a file with a fixed name that each run replaces as a whole.

#include <filesystem>
#include <functional>
#include <ostream>

#include "text/output_file.hpp"

namespace ades {

// Lines written to the report go to a new temporary file beside it; publish() renames that
// file over the report. Until then a report left by an earlier run stays as it was. A report
// that was never published is removed with its temporary file.
class ReportFile {
public:
    // Throws AdesError when the temporary file cannot be created.
    explicit ReportFile(std::filesystem::path path);
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    std::ostream& stream() noexcept { return file_.stream(); }
    const std::filesystem::path& path() const noexcept { return path_; }

    // Makes what was written the report. Throws AdesError when it cannot be written.
    void publish();

private:
    std::filesystem::path path_;
    vantiro::text::OutputFile file_;
};

// Opens the report `path`, lets `body` write to it and publishes it, also when `body` fails:
// the report then holds what was written before the failure, which goes on to the caller.
void writeReportFile(const std::filesystem::path& path,
                     const std::function<void(std::ostream& report)>& body);

}  // namespace ades
