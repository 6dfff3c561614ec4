#pragma once
// The toolkit's ADES PSV to ADES XML converter.

#include <filesystem>
#include <ostream>
#include <string>

#include "reference/ConversionProgress.hpp"
#include "reference/ExitStatus.hpp"
#include "reference/psvtoxml/psvtoxml_run.hpp"

namespace ades {

// Converts the PSV file `psvfile`, read as text in `psvencoding`, into the XML file `xmlfile`,
// written in `xmlencoding` (whose name the XML declaration carries exactly as given). The XML
// is written to a temporary file beside `xmlfile` that replaces it only when the whole input
// was converted.
//
// The input is read line by line (LF, CR LF and CR end a line; a UTF-8 byte-order mark is
// skipped) in one of the encodings of text/decode.hpp. `progress`, when given, hears now and
// then about how far the input has been read.
//
// A structural error of the input (the messages of PsvToXmlRun, and those of the element
// stack) is written to `report` as one line and ends the run with ExitStatus -1; the XML file
// is then not written. A column that the data elements cannot hold (one the master table lacks,
// such as `fltr`) is left out of them and reported, once per name, on `warnings` (`report` when
// that is null). Other failures throw without a report line: PsvInputError (unknown
// encoding, no version line, a nameless "#" or "!" line), vantiro::text::FileReadError (an
// unreadable input, bytes not valid in the encoding), XmlError (a name or value XML cannot
// carry, an unknown XML encoding) or std::system_error (an unwritable output).
void psvtoxml(const std::filesystem::path& psvfile, const std::filesystem::path& xmlfile,
              const std::string& psvencoding, const std::string& xmlencoding,
              std::ostream& report, const ConversionProgress& progress = {}, std::ostream* warnings = nullptr);

// The same with both encodings "UTF-8".
void psvtoxml(const std::filesystem::path& psvfile, const std::filesystem::path& xmlfile,
              std::ostream& report);

}  // namespace ades
