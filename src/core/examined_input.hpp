#pragma once
// An input text examined once for a conversion: the format it is read as (the selected one,
// checked against detection, or the detected one) and its ADES blocks. The command line, the
// window and the bridge examine a text once and hand this value down.

#include <optional>
#include <string_view>

#include "core/blocks.hpp"
#include "core/conversion_request.hpp"
#include "core/files/input_text.hpp"
#include "core/formats.hpp"

namespace vantiro {

class ExaminedInput {
public:
    // Views `text`, which must outlive this value. Throws ConversionError when the request's
    // source does not match the detected format.
    ExaminedInput(std::string_view text, const ConversionRequest& request);
    // The text of `file`, which must outlive this value: a conversion may then let the pages of a
    // mapped file go once it has read past them.
    ExaminedInput(const InputText& file, const ConversionRequest& request);

    std::string_view text() const noexcept { return text_; }
    // The file the text is the view of, when it was examined as one.
    const InputText* file() const noexcept { return file_; }
    // The format the text is read as.
    const DetectedFormat& source() const noexcept { return source_; }
    // The blocks, found on first use (a merged XML conversion never needs them). The first call
    // must not race with another; the window makes it on the thread that examines the input.
    const AdesBlockList& blocks() const;

private:
    std::string_view text_;
    const InputText* file_ = nullptr;
    DetectedFormat source_;
    mutable std::optional<AdesBlockList> blocks_;
};

}  // namespace vantiro
