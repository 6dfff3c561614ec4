/*
 * ReportFile opens an OutputFile for the path and, if that constructor throws a system_error,
 * keeps its message; stream() then hands out a stream with no buffer, so every write is dropped
 * until publish() throws AdesError with that message. writeReportFile publishes even when the body
 * throws, keeping the lines written before the failure, and then rethrows the body's exception.
 * removeReportFile unlinks only a regular file.
 */
#include "reference/validators/valutility_report.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "reference/AdesError.hpp"

namespace ades {

ReportFile::ReportFile(std::filesystem::path path) : path_(std::move(path)) {
    using vantiro::text::OutputFile;
    try {
        file_.emplace(path_, OutputFile::Staging::Unnamed, OutputFile::Links::Refuse);
    } catch (const std::system_error& failure) {
        openFailure_ = failure.what();
    }
}

std::ostream& ReportFile::stream() noexcept { return file_ ? file_->stream() : discard_; }

void ReportFile::publish() {
    if (!file_) {
        throw AdesError(openFailure_);
    }
    try {
        file_->commit();
    } catch (const std::system_error& failure) {
        throw AdesError(failure.what());
    }
}

void writeReportFile(const std::filesystem::path& path,
                     const std::function<void(std::ostream& report)>& body) {
    ReportFile report(path);
    try {
        body(report.stream());
    } catch (...) {
        try {
            report.publish();
        } catch (const AdesError&) {
            // The body's failure is the one to report.
        }
        // Rethrows the body's exception; a publish failure caught just above is dropped.
        throw;
    }
    report.publish();
}

void removeReportFile(const std::filesystem::path& path) noexcept {
    struct stat existing {};
    // lstat does not follow a symbolic link, so a link at `path` is never S_ISREG and is left in
    // place.
    if (::lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        ::unlink(path.c_str());
    }
}

}  // namespace ades
