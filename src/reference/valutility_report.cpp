#include "reference/valutility_report.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

#include "reference/AdesError.hpp"

namespace ades {
namespace {

// A new empty file beside `path`, created exclusively with the permissions a plain new file
// would get, so the published report looks like one written in place.
std::filesystem::path createPartialFile(const std::filesystem::path& path) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    int lastError = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = path;
        candidate += "." + std::to_string(random() % 1000000000) + ".partial";
        const int descriptor =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            ::close(descriptor);
            return candidate;
        }
        lastError = errno;
        if (lastError != EEXIST) {
            break;
        }
    }
    throw AdesError("cannot write " + path.string() + ": " + std::strerror(lastError));
}

}  // namespace

ReportFile::ReportFile(std::filesystem::path path)
    : path_(std::move(path)), partial_(createPartialFile(path_)) {
    stream_.open(partial_, std::ios::binary | std::ios::trunc);
    if (!stream_) {
        std::error_code ignored;
        std::filesystem::remove(partial_, ignored);
        throw AdesError("cannot write " + path_.string());
    }
}

ReportFile::~ReportFile() {
    if (!published_) {
        stream_.close();
        std::error_code ignored;
        std::filesystem::remove(partial_, ignored);
    }
}

void ReportFile::publish() {
    stream_.close();  // flushes; a failed write or close leaves the failbit set
    const bool written = !stream_.fail();
    std::error_code error;
    if (written) {
        std::filesystem::rename(partial_, path_, error);
    }
    published_ = true;  // from here on nothing is left to clean up but the partial file
    if (written && !error) {
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(partial_, ignored);
    throw AdesError("cannot write " + path_.string() + (error ? ": " + error.message() : ""));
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
        throw;
    }
    report.publish();
}

}  // namespace ades
