#pragma once
// An output too large for a text pane: the pane shows its first lines and a note, while the
// window keeps the whole text for Save and the swap. A text pane spends several hundred bytes
// and a few microseconds on every line, so a conversion result of millions of lines would cost
// gigabytes and minutes there.

#include <cstddef>
#include <string>
#include <string_view>

#include "i18n/strings.hpp"

namespace vantiro::gui {

// Results up to this size are shown whole.
inline constexpr std::size_t kPreviewBytes = std::size_t{2} << 20;

struct OutputPreview {
    std::string shown;  // what the pane shows
    bool cut = false;   // whether `shown` is only the start of the text
};

// `text` itself when it is at most `limit` bytes; otherwise its lines up to `limit` bytes
// followed by the note `output_preview` of `strings` with the line counts filled in.
OutputPreview preview_of(std::string_view text, const i18n::StringSet& strings,
                         std::size_t limit = kPreviewBytes);

}  // namespace vantiro::gui
