/*
 * Converts ADES XML to PSV with a pull reader. The root is processed into an atomic output file
 * that is committed only after the reader finishes the document, and full progress is then
 * reported.
 */
#include "reference/xmltopsv.hpp"

#include "reference/AtomicOutputFile.hpp"

namespace ades {

void xmltopsv(const std::filesystem::path& xmlfile, const std::filesystem::path& psvfile,
              const std::string& psvencoding, const ConversionProgress& progress) {
    XmlStreamReader reader(xmlfile);
    reader.moveToRoot();
    AtomicOutputFile output(psvfile);
    PsvLineWriter lines(output.stream(), psvencoding);
    XmlToPsvRun run(lines, getAdesTables(), progress);
    run.processAdesElement(reader);
    reader.finish();
    output.commit();
    if (progress) {
        progress(reader.fileSize(), reader.fileSize());
    }
}

}  // namespace ades
