#include "reference/validators/valutility_report.hpp"

#include <system_error>

#include "reference/AdesError.hpp"

namespace ades {
namespace {

vantiro::text::OutputFile openReport(const std::filesystem::path& path) {
    try {
        return vantiro::text::OutputFile(path);
    } catch (const std::system_error& failure) {
        throw AdesError(failure.what());
    }
}

}  // namespace

ReportFile::ReportFile(std::filesystem::path path) : path_(std::move(path)), file_(openReport(path_)) {}

void ReportFile::publish() {
    try {
        file_.commit();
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
        throw;
    }
    report.publish();
}

}  // namespace ades
