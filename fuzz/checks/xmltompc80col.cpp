// The toolkit's XML to OBS80 converter on any file: OBS80 lines, or one of its documented
// failures.

#include <filesystem>
#include <sstream>

#include "fuzz_input.hpp"
#include "reference/AdesError.hpp"
#include "reference/xmlutility/xmlutility_errors.hpp"
#include "reference/xmltompc80col/xmltompc80col.hpp"
#include "scratch_file.hpp"

namespace vantiro::fuzz {

void check_xmltompc80col(std::string_view bytes) {
    static const ScratchFolder scratch;
    const std::filesystem::path xml = scratch.write("input.xml", bytes);
    std::ostringstream lines;
    std::ostringstream report;
    try {
        ades::xmltompc80col(xml, lines, report);
    } catch (const ades::AdesError&) {
    } catch (const ades::XmlError&) {
    }
}

}  // namespace vantiro::fuzz
