#include "bridge/iau_backend.hpp"

#include "bridge/psv_version_line.hpp"
#include "bridge/toolkit_calls.hpp"
#include "bridge/toolkit_report.hpp"
#include "text/output_file.hpp"
#include "reference/mpc80coltoxml/mpc80coltoxml.hpp"
#include "reference/psvtoxml/psvtoxml.hpp"
#include "reference/xmltompc80col/xmltompc80col.hpp"
#include "reference/xmltopsv/xmltopsv.hpp"

namespace vantiro {
namespace {

constexpr std::string_view AVAILABLE_DETAIL = "IAU-ADES backend available";

}  // namespace

IauAvailability IauBackend::available() const noexcept {
    try {
        make_toolkit_ready(toolkit_);
        return {true, std::string(AVAILABLE_DETAIL)};
    } catch (const std::exception& failure) {
        return {false, failure.what()};
    }
}

void IauBackend::obs80_to_xml(const std::filesystem::path& input_path,
                              const std::filesystem::path& output_path, bool submission) const {
    as_iau_backend_error([&] {
        find_toolkit(toolkit_);
        ades::Mpc80ColToXmlOptions options;  // radar pairs split, UTF-8 in and out
        options.submission = submission;
        ades::mpc80coltoxml(input_path, output_path, report_, options);
    });
}

void IauBackend::xml_to_obs80(const std::filesystem::path& input_path,
                              const std::filesystem::path& output_path) const {
    as_iau_backend_error([&] {
        find_toolkit(toolkit_);
        // The text replaces the output file only when the conversion succeeds.
        text::OutputFile output(output_path);
        // Each message stands in the output file where it arose, and goes to the report too, which
        // is where callers learn what the toolkit could not write as it was.
        CopyingBuffer messages_buffer(output.stream(), report_);
        std::ostream messages(&messages_buffer);
        ades::xmltompc80col(input_path, output.stream(), messages);
        messages.flush();
        output.commit();
    });
}

void IauBackend::xml_to_psv(const std::filesystem::path& input_path,
                            const std::filesystem::path& output_path) const {
    as_iau_backend_error([&] {
        find_toolkit(toolkit_);
        ades::xmltopsv(input_path, output_path, "UTF-8");
    });
}

void IauBackend::psv_to_xml(const std::filesystem::path& input_path,
                            const std::filesystem::path& output_path) const {
    as_iau_backend_error([&] {
        find_toolkit(toolkit_);
        const NormalizedPsvInput input = _normalized_psv_for_iau(input_path, output_path);
        // Every call is a fresh converter run; a structural error arrives as ades::ExitStatus.
        ades::psvtoxml(input.path_to_convert(), output_path, report_);
    });
}

}  // namespace vantiro
