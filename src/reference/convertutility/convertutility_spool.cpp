/*
 * Copies standard input into a spool file and a result file onto an output stream in pieces,
 * checking the encoding with a PieceCheck fed piece by piece and finished at the end.
 * moveFileToStream reads its file twice, first to check all of it, then to copy it.
 */
#include "reference/convertutility/convertutility_spool.hpp"

#include <fstream>
#include <string_view>

#include "reference/AdesError.hpp"
#include "text/piece_check.hpp"

namespace ades {
namespace {

// 1,048,576 bytes per piece, allocated once per call.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

// Feeds `input` a piece at a time to `use`, a function taking each piece.
template <typename Use>
void forEachPiece(std::istream& input, Use&& use) {
    std::string piece(kPieceBytes, '\0');
    // The gcount test keeps the last short piece: read fails at end of file yet gcount holds what
    // it got, e.g. 1,500,000 bytes give one full piece then 451,424.
    while (input.read(piece.data(), static_cast<std::streamsize>(piece.size())) || input.gcount() > 0) {
        use(std::string_view(piece.data(), static_cast<std::size_t>(input.gcount())));
    }
}

}  // namespace

void spoolStandardInput(std::istream& input, const std::filesystem::path& file,
                        vantiro::text::Encoding encoding, const std::string& encodingName) {
    std::ofstream spool(file, std::ios::binary | std::ios::trunc);
    vantiro::text::PieceCheck check(encoding);
    bool valid = true;
    forEachPiece(input, [&](std::string_view piece) {
        // After the first invalid piece the check stops, but copying goes on so that the input is
        // still read to its end.
        valid = valid && check.add(piece);
        spool.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
    if (input.bad()) {
        throw AdesError("cannot read standard input");
    }
    if (!valid || !check.finish()) {
        throw AdesError("standard input is not valid " + encodingName + " text");
    }
    spool.close();
    if (spool.fail()) {
        throw AdesError("cannot write " + file.string());
    }
}

void moveFileToStream(const std::filesystem::path& file, std::ostream& out,
                      vantiro::text::Encoding encoding, const std::string& encodingName) {
    std::ifstream result(file, std::ios::binary);
    if (!result) {
        return;  // the operation wrote nothing
    }
    vantiro::text::PieceCheck check(encoding);
    bool valid = true;
    forEachPiece(result, [&](std::string_view piece) { valid = valid && check.add(piece); });
    if (result.bad()) {
        throw AdesError("cannot read " + file.string());
    }
    if (!valid || !check.finish()) {
        throw AdesError("the output is not valid " + encodingName + " text");
    }
    std::error_code ignored;
    // The name is removed before copying; the open stream still reads the data. A failed removal
    // is ignored.
    std::filesystem::remove(file, ignored);
    // Clears the end-of-file state of the checking pass so that seekg can rewind.
    result.clear();
    result.seekg(0);
    forEachPiece(result, [&](std::string_view piece) {
        // Once `out` fails, the rest is still read but no longer written.
        if (out) out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
    out.flush();
}

}  // namespace ades
