// The toolkit's PSV to XML converter on any file: well-formed XML, or one of its documented
// failures with no XML file left behind.

#include <filesystem>
#include <sstream>

#include "fuzz_input.hpp"
#include "reference/AdesError.hpp"
#include "reference/psvtoxml/psvtoxml.hpp"
#include "reference/xmlutility/xmlutility_errors.hpp"
#include "reference/xmlutility/xmlutility_read.hpp"
#include "scratch_file.hpp"
#include "text/file_lines.hpp"

namespace vantiro::fuzz {

void check_psvtoxml(std::string_view bytes) {
    static const ScratchFolder scratch;
    const std::filesystem::path psv = scratch.write("input.psv", bytes);
    const std::filesystem::path xml = scratch.path("output.xml");
    std::filesystem::remove(xml);
    std::ostringstream report;
    try {
        ades::psvtoxml(psv, xml, report);
    } catch (const ades::AdesError&) {  // a structural error, ExitStatus -1
        require(!std::filesystem::exists(xml), "a failed run leaves no XML file");
        return;
    } catch (const ades::PsvInputError&) {
        require(!std::filesystem::exists(xml), "a failed run leaves no XML file");
        return;
    } catch (const ades::XmlError&) {
        require(!std::filesystem::exists(xml), "a failed run leaves no XML file");
        return;
    } catch (const text::FileReadError&) {  // bytes that are not UTF-8
        require(!std::filesystem::exists(xml), "a failed run leaves no XML file");
        return;
    }
    try {
        ades::readXML(xml);
    } catch (const ades::XmlError& error) {
        throw PropertyViolation(std::string("the XML written does not parse: ") + error.what());
    }
}

}  // namespace vantiro::fuzz
