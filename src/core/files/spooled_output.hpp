#pragma once
// A writer's text kept until the whole conversion has succeeded, for a target that cannot be
// replaced in one step (standard output, a pipe, a device): a small text stays in memory, a
// large one moves to an unnamed temporary file, so memory stays flat for any size.

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/files/posix_file.hpp"
#include "core/files/text_output.hpp"

namespace vantiro {

class SpooledOutput final : public TextOutput {
public:
    // Text beyond `memory_bytes` goes to a temporary file in the system's temporary folder.
    explicit SpooledOutput(std::size_t memory_bytes = std::size_t{8} << 20) : memory_bytes_(memory_bytes) {}

    void expect(std::size_t) override {}

    // Appends `text` after what was written before.
    void write(std::string_view text) {
        this->text() += text;
        record_done();
    }

    // Writes the whole text to `out` and flushes it; the stream's state tells whether it arrived.
    // Throws std::system_error when the temporary file cannot be read back.
    void copy_to(std::ostream& out);

    // Hands the whole text written so far to `visit`, from its start, in pieces; can be called
    // again, and writing may go on afterwards. Throws std::system_error when the temporary file
    // cannot be read back.
    void read_back(const std::function<void(std::string_view)>& visit);

    // Whether the text has moved to the temporary file.
    bool spilled() const noexcept { return spill_.has_value(); }

private:
    void hand_on(std::string& text) override;
    void write_to_spill(std::string_view text);

    std::size_t memory_bytes_;
    std::string kept_;
    std::optional<FileDescriptor> spill_;
};

}  // namespace vantiro
