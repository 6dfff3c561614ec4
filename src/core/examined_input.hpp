#pragma once
// An input text examined once for a conversion: the format it is read as (the selected one,
// checked against detection, or the detected one) and its ADES blocks. The command line, the
// window and the bridge examine a text once and hand this value down.

#include <memory>
#include <optional>
#include <string_view>

#include "core/blocks.hpp"
#include "core/conversion_request.hpp"
#include "core/files/input_text.hpp"
#include "core/files/resident_pages.hpp"
#include "core/formats.hpp"

namespace vantiro {

class ExaminedInput {
public:
    // Views `text`, which must outlive this value. Throws ConversionError when the request's
    // source does not match the detected format.
    ExaminedInput(std::string_view text, const ConversionRequest& request);
    // The text of `file`, which must outlive this value. A mapped file does not stay resident
    // while this value lives (see ResidentPageLimit), however often it is read.
    ExaminedInput(const InputText& file, const ConversionRequest& request);
    // Views `text`, read as `source` without detection: a block of an input examined already,
    // which may lack what told the whole text's format (a PSV version line, for one).
    ExaminedInput(std::string_view text, Format source);

    std::string_view text() const noexcept { return text_; }
    // The format the text is read as.
    const DetectedFormat& source() const noexcept { return source_; }
    // The blocks, found on first use (a merged XML conversion never needs them). The first call
    // must not race with another; the window makes it on the thread that examines the input.
    const AdesBlockList& blocks() const;

    // Lets the memory pages of a mapped file before byte `offset` of text() go at once, for a
    // reading that passes the text faster than ResidentPageLimit lets it go (a copy of it). No
    // effect on a text that is no mapped file.
    void release_before(std::size_t offset) const noexcept;

private:
    const InputText* file_ = nullptr;                // the file the text is read from, when it is one
    std::unique_ptr<ResidentPageLimit> page_limit_;  // before the text: it holds the pages down from the start
    std::string_view text_;
    DetectedFormat source_;
    mutable std::optional<AdesBlockList> blocks_;
};

}  // namespace vantiro
