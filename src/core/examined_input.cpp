/*
 * The constructors resolve the source format once, on construction. The file constructor also
 * keeps the file for release_before and a ResidentPageLimit over it. The ADES block list is built
 * lazily and cached.
 */
#include "core/examined_input.hpp"

namespace vantiro {

ExaminedInput::ExaminedInput(std::string_view text, const ConversionRequest& request)
    : text_(text), source_(resolve_source(request.source, detect_input_format(text, request.filename))) {}

ExaminedInput::ExaminedInput(const InputText& file, const ConversionRequest& request)
    : file_(&file),
      page_limit_(std::make_unique<ResidentPageLimit>(file)),
      text_(file.view()),
      source_(resolve_source(request.source, detect_input_format(text_, request.filename))) {}

// The format is taken as known without detection, so no ConversionError can arise here.
ExaminedInput::ExaminedInput(std::string_view text, Format source)
    : text_(text), source_(DetectedFormat::known(source)) {}

// Inputs built from a plain string view have no file, and the call does nothing.
void ExaminedInput::release_before(std::size_t offset) const noexcept {
    if (file_ != nullptr) file_->release_before(offset);
}

const AdesBlockList& ExaminedInput::blocks() const {
    // The block list is cached in the mutable member, so later calls return the same list without
    // finding the blocks again.
    if (!blocks_) blocks_.emplace(text_, source_);
    return *blocks_;
}

}  // namespace vantiro
