#pragma once
// An input text examined once for a conversion: the format it is read as (the selected one,
// checked against detection, or the detected one) and its ADES blocks. The command line, the
// window and the bridge examine a text once and hand this value down.

#include <optional>
#include <string_view>

#include "core/blocks.hpp"
#include "core/conversion_request.hpp"
#include "core/formats.hpp"

namespace vantiro {

class ExaminedInput {
public:
    // Views `text`, which must outlive this value. Throws ConversionError when the request's
    // source does not match the detected format.
    ExaminedInput(std::string_view text, const ConversionRequest& request);

    std::string_view text() const noexcept { return text_; }
    // The format the text is read as.
    const DetectedFormat& source() const noexcept { return source_; }
    // The blocks, found on first use (a merged XML conversion never needs them). The first call
    // must not race with another; the window makes it on the thread that examines the input.
    const AdesBlockList& blocks() const;

private:
    std::string_view text_;
    DetectedFormat source_;
    mutable std::optional<AdesBlockList> blocks_;
};

}  // namespace vantiro
