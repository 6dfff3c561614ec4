/*
 * Converts an ADES XML file to 80-column text with a pull reader. The walk logs all output into a
 * DeferredOutput instead of writing it. An XmlError leaves at once with nothing written; any other
 * exception is held until the logged output has been replayed, and is then rethrown.
 */
#include "reference/xmltompc80col.hpp"

#include <exception>

#include "reference/AdesError.hpp"
#include "reference/adesutility_tables.hpp"

namespace ades {

void xmltompc80col(const std::filesystem::path& xmlfile, std::ostream& encodedout, std::ostream& report,
                   const XmlToMpc80ColSettings& settings) {
    const AdesTables& tables = getAdesTables();
    XmlPullReader reader(xmlfile);
    DeferredOutput log;
    XmlToMpc80ColWalk walk(tables, settings, log);
    std::exception_ptr failure;
    try {
        while (reader.read() && !reader.isElement()) {
        }
        if (reader.tag() != "ades") {
            throw AdesError("Root element must be ades for PSV conversion");
        }
        walk.processAdesElement(reader);
        walk.printDataDicts();
    } catch (const XmlError&) {
        throw;  // not well-formed: nothing is written
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    // Only a well-formed document is converted, as if it had been read whole before.
    reader.readToEnd();
    log.replay(encodedout, report);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace ades
