#pragma once
// A writer's text handed on, a piece at a time, to a file that appears only when complete.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/files/spooled_output.hpp"
#include "core/files/text_output.hpp"
#include "text/output_file.hpp"

namespace vantiro {

// Nothing is created (neither the file nor a missing parent folder) before the first piece is
// handed on, so a short conversion that fails touches nothing; destroyed without commit(), the
// output leaves the target as it was. A target written in place (a device, a pipe) gets its text
// only from commit(), so that a failed conversion writes nothing into it; meanwhile a large text
// waits in a temporary file. Failures are
// std::system_error naming the target.
class FileOutput final : public TextOutput {
public:
    explicit FileOutput(const std::string& path) : target_(path) {}

    void expect(std::size_t) override {}
    // Writes `text` after what was written before.
    void write(std::string_view text);
    void commit();

private:
    void hand_on(std::string& text) override;
    // Opens the file on first use; null while its text is kept for a target written in place.
    text::OutputFile* file_to_hand_on_to();

    std::filesystem::path target_;
    std::optional<text::OutputFile> file_;
    SpooledOutput held_;  // the text for a target written in place
};

}  // namespace vantiro
