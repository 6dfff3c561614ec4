#include "gui/session/iau_route.hpp"

#include <iterator>
#include <sstream>

#include "bridge/iau_backend.hpp"
#include "bridge/toolkit_report.hpp"

namespace vantiro::gui {

std::string iau_convert(const IauRouteRequest& request, const ExaminedInput& input, const IauToolkit& toolkit,
                        std::ostream& report_out) {
    // The toolkit reports what it leaves out; the report becomes the list of skipped lines and
    // still goes on to `report_out` afterwards.
    std::ostringstream report;
    const IauBackend backend(toolkit, report);
    const auto pass_report_on = [&] {
        report_out << report.str() << std::flush;
        if (request.skipped != nullptr) {
            SkippedLines found = skipped_lines_from_toolkit_report(report.str(), input.text());
            request.skipped->insert(request.skipped->end(), std::make_move_iterator(found.begin()),
                                    std::make_move_iterator(found.end()));
        }
    };
    try {
        std::string result = vantiro::iau_convert(request, input, backend);
        pass_report_on();
        return result;
    } catch (...) {
        report_out << report.str() << std::flush;
        throw;
    }
}

}  // namespace vantiro::gui
