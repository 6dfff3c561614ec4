#pragma once
// The toolkit converters and validators the bridge drives, called as the bridge needs them.
// A driver that is not part of this build fails with ades::AdesError saying so.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace vantiro::toolkit_drivers {

// OBS80 to ADES XML, radar pairs split, UTF-8 in and out; bad lines are reported to `report`.
void mpc80coltoxml(const std::filesystem::path& input, const std::filesystem::path& output,
                   bool submission, std::ostream& report);

// ADES XML to OBS80 with header lines and the normal precisions; the lines and the messages
// about elements without an 80-column form both go to `output`, in the order they arise.
void xmltompc80col(const std::filesystem::path& input, std::ostream& output);

// ADES XML to ADES PSV in UTF-8.
void xmltopsv(const std::filesystem::path& input, const std::filesystem::path& output);

// ADES PSV to ADES XML, UTF-8 in and out, in a fresh run; a structural error is reported to
// `report` and thrown.
void psvtoxml(const std::filesystem::path& input, const std::filesystem::path& output,
              std::ostream& report);

// The command-line entry of the validator `tool` ("valsubmit" or "valgeneral") with
// `arguments` (the tool's name first), standard output to `output`, standard error to
// `errors`, and an empty standard input. Gives the tool's exit status.
int run_validator_entry(const std::string& tool, const std::vector<std::string>& arguments,
                        std::ostream& output, std::ostream& errors);

}  // namespace vantiro::toolkit_drivers
