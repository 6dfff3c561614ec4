#pragma once
// The toolkit's ADES PSV to ADES XML converter.

#include <filesystem>
#include <ostream>
#include <string>

#include "reference/ConversionProgress.hpp"
#include "reference/ExitStatus.hpp"
#include "reference/psvtoxml_input.hpp"
#include "reference/psvtoxml_run.hpp"

namespace ades {

// Converts the PSV file `psvfile`, read as text in `psvencoding`, into the XML file `xmlfile`,
// written in `xmlencoding` (whose name the XML declaration carries exactly as given). The XML
// is written to a temporary file beside `xmlfile` that replaces it only when the whole input
// was converted.
//
// A structural error of the input (the messages of PsvToXmlRun, and those of the element
// stack) is written to `report` as one line and ends the run with ExitStatus -1; the XML file
// is then not written. Other failures (an unreadable input, text that is not in its encoding,
// a name or value XML cannot carry, no version line, an unwritable output) throw without a
// report line: PsvInputError, XmlError or std::system_error.
void psvtoxml(const std::filesystem::path& psvfile, const std::filesystem::path& xmlfile,
              const std::string& psvencoding, const std::string& xmlencoding,
              std::ostream& report, const ConversionProgress& progress = {});

// The same with both encodings "UTF-8".
void psvtoxml(const std::filesystem::path& psvfile, const std::filesystem::path& xmlfile,
              std::ostream& report);

}  // namespace ades
