#include "reference/psvtoxml.hpp"

#include "reference/AtomicOutputFile.hpp"

namespace ades {
namespace {

constexpr std::size_t kLinesBetweenProgressReports = 16384;

}  // namespace

void psvtoxml(const std::filesystem::path& psvfile, const std::filesystem::path& xmlfile,
              const std::string& psvencoding, const std::string& xmlencoding,
              std::ostream& report, const ConversionProgress& progress) {
    PsvLineReader reader(psvfile, psvencoding);
    AtomicOutputFile output(xmlfile);
    {
        PsvToXmlRun run(output.stream(), xmlencoding);
        try {
            std::string_view line;
            while (reader.next(line)) {
                run.parsePSV(line);
                if (progress && run.lineNumber() % kLinesBetweenProgressReports == 0) {
                    progress(reader.bytesRead(), reader.fileSize());
                }
            }
            run.finish();
        } catch (const AdesError& error) {
            report << error.what() << '\n';
            throw ExitStatus(-1, error.what());
        }
    }
    output.commit();
    if (progress) {
        progress(reader.bytesRead(), reader.fileSize());
    }
}

void psvtoxml(const std::filesystem::path& psvfile, const std::filesystem::path& xmlfile,
              std::ostream& report) {
    psvtoxml(psvfile, xmlfile, "UTF-8", "UTF-8", report);
}

}  // namespace ades
