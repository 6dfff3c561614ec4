#include "bridge/iau_backend.hpp"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "bridge/psv_version_line.hpp"
#include "bridge/toolkit_drivers.hpp"
#include "bridge/toolkit_calls.hpp"

namespace vantiro {
namespace {

constexpr std::string_view AVAILABLE_DETAIL = "IAU-ADES backend available";

[[noreturn]] void throw_write_error(const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(),
                            "Cannot write '" + path.string() + "'");
}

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
        toolkit_drivers::mpc80coltoxml(input_path, output_path, submission, report_);
    });
}

void IauBackend::xml_to_obs80(const std::filesystem::path& input_path,
                              const std::filesystem::path& output_path) const {
    as_iau_backend_error([&] {
        find_toolkit(toolkit_);
        std::ofstream output(output_path, std::ios::binary | std::ios::trunc);
        if (!output) {
            throw_write_error(output_path);
        }
        toolkit_drivers::xmltompc80col(input_path, output);
        output.close();
        if (!output) {
            throw_write_error(output_path);
        }
    });
}

void IauBackend::xml_to_psv(const std::filesystem::path& input_path,
                            const std::filesystem::path& output_path) const {
    as_iau_backend_error([&] {
        find_toolkit(toolkit_);
        toolkit_drivers::xmltopsv(input_path, output_path);
    });
}

void IauBackend::psv_to_xml(const std::filesystem::path& input_path,
                            const std::filesystem::path& output_path) const {
    as_iau_backend_error([&] {
        find_toolkit(toolkit_);
        const NormalizedPsvInput input = _normalized_psv_for_iau(input_path, output_path);
        toolkit_drivers::psvtoxml(input.path_to_convert(), output_path, report_);
    });
}

}  // namespace vantiro
