#include "reference/psvtoxml/psvtoxml.hpp"

#include <algorithm>
#include <optional>
#include <system_error>

#include "text/output_file.hpp"
#include "text/decode.hpp"
#include "text/file_lines.hpp"

namespace ades {
namespace {

constexpr std::size_t kLinesBetweenProgressReports = 16384;

vantiro::text::Encoding knownEncoding(const std::string& name) {
    const std::optional<vantiro::text::Encoding> encoding = vantiro::text::encoding_from_name(name);
    if (!encoding) {
        throw PsvInputError("unknown text encoding '" + name + "'");
    }
    return *encoding;
}

}  // namespace

void psvtoxml(const std::filesystem::path& psvfile, const std::filesystem::path& xmlfile,
              const std::string& psvencoding, const std::string& xmlencoding,
              std::ostream& report, const ConversionProgress& progress, std::ostream* warnings) {
    vantiro::text::FileLineReader reader(psvfile, knownEncoding(psvencoding));
    std::error_code sizeUnknown;
    const std::uintmax_t size = std::filesystem::file_size(psvfile, sizeUnknown);
    const std::uintmax_t fileSize = sizeUnknown ? 0 : size;  // 0: the size is not known
    // About the bytes read: the lines and one line end each.
    std::uintmax_t bytesRead = 0;
    vantiro::text::OutputFile output(xmlfile);
    {
        PsvToXmlRun run(output.stream(), xmlencoding);
        run.reportLeftOutColumnsTo(warnings != nullptr ? *warnings : report);
        try {
            std::string line;
            while (reader.next(line)) {
                run.parsePSV(line);
                bytesRead += line.size() + 1;
                if (progress && run.lineNumber() % kLinesBetweenProgressReports == 0) {
                    progress(fileSize == 0 ? bytesRead : std::min(bytesRead, fileSize), fileSize);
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
        progress(fileSize, fileSize);
    }
}

void psvtoxml(const std::filesystem::path& psvfile, const std::filesystem::path& xmlfile,
              std::ostream& report) {
    psvtoxml(psvfile, xmlfile, "UTF-8", "UTF-8", report);
}

}  // namespace ades
