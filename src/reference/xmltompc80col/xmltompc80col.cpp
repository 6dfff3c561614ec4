#include "reference/xmltompc80col/xmltompc80col.hpp"

#include <exception>

#include "reference/adesutility/adesutility_tables.hpp"

namespace ades {

void xmltompc80col(const std::filesystem::path& xmlfile, std::ostream& encodedout, std::ostream& report,
                   std::ostream& warnings, const XmlToMpc80ColSettings& settings,
                   const ConversionProgress& progress) {
    const AdesTables& tables = getAdesTables();
    DeferredOutput log;
    XmlToMpc80ColWalk walk(tables, settings, log);
    // Throws, writing nothing, when the document is not well-formed, as if it had been read
    // whole before its conversion.
    parseXmlEvents(xmlfile, walk, progress);
    walk.finish();
    log.replay(encodedout, report, warnings);
    if (walk.failure()) {
        std::rethrow_exception(walk.failure());
    }
}

void xmltompc80col(const std::filesystem::path& xmlfile, std::ostream& encodedout, std::ostream& report,
                   const XmlToMpc80ColSettings& settings, const ConversionProgress& progress) {
    xmltompc80col(xmlfile, encodedout, report, report, settings, progress);
}

}  // namespace ades
