#pragma once
// The toolkit's ADES XML to aligned ADES PSV converter.

#include <filesystem>
#include <string>

#include "reference/ConversionProgress.hpp"
#include "reference/xmltopsv/xmltopsv_run.hpp"

namespace ades {

// Converts the ADES XML file `xmlfile` into the PSV file `psvfile`, written in `psvencoding`
// with LF line ends. The text goes to a temporary file beside `psvfile` that replaces it only
// when the whole document was converted, so a failure leaves `psvfile` as it was.
//
// Throws AdesError for a document PSV cannot hold (the messages of XmlToPsvRun), for a value
// a decimal column cannot lay out and for a character the encoding cannot write; XmlError for
// a file that cannot be read or is not well-formed; std::system_error when the output cannot
// be written.
void xmltopsv(const std::filesystem::path& xmlfile, const std::filesystem::path& psvfile,
              const std::string& psvencoding = "UTF-8", const ConversionProgress& progress = {});

}  // namespace ades
