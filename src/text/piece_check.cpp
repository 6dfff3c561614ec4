#include "text/piece_check.hpp"

#include "text/utf8.hpp"

namespace vantiro::text {
namespace {

// The length of a UTF-8 sequence that begins with `lead`, or 1 for any other byte.
std::size_t utf8_sequence_length(unsigned char lead) noexcept {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The bytes of `text` up to a cut UTF-8 sequence at its end.
std::size_t complete_utf8(std::string_view text) noexcept {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) != 0x80) {  // the last sequence begins here
            return utf8_sequence_length(byte) > back ? text.size() - back : text.size();
        }
    }
    return text.size();
}

}  // namespace

bool PieceCheck::add(std::string_view piece) {
    std::string joined = std::move(pending_);
    joined.append(piece);
    const std::size_t complete = encoding_ == Encoding::Utf8 ? complete_utf8(joined) : joined.size();
    pending_ = joined.substr(complete);
    const std::string_view checked = std::string_view(joined).substr(0, complete);
    return encoding_ == Encoding::Utf8 ? is_valid_utf8(checked) : decode_strict(checked, encoding_).has_value();
}

}  // namespace vantiro::text
