/*
 * Streams the XML through parseXmlEvents into an XmlToPsvRun. Lines are flushed before commit, so
 * the file that replaces psvfile holds all the text.
 */
#include "reference/xmltopsv/xmltopsv.hpp"

#include "text/output_file.hpp"
#include "reference/xmltopsv/xmltopsv_reader.hpp"

namespace ades {

void xmltopsv(const std::filesystem::path& xmlfile, const std::filesystem::path& psvfile,
              const std::string& psvencoding, const ConversionProgress& progress) {
    vantiro::text::OutputFile output(psvfile);
    PsvLineWriter lines(output.stream(), psvencoding);
    XmlToPsvRun run(lines, getAdesTables());
    parseXmlEvents(xmlfile, run, progress);
    lines.flush();
    output.commit();
}

}  // namespace ades
