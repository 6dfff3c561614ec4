#pragma once
// Writing a file so that it appears only complete.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/files/posix_file.hpp"
#include "core/files/text_output.hpp"

namespace vantiro {

// The text goes, a piece at a time, into a new temporary file beside the target, which commit()
// renames over the target; an output destroyed without commit() removes its temporary file and
// leaves the target as it was. Nothing is created (neither the temporary file nor a missing parent
// folder) before the first piece is handed on, so a short conversion that fails touches nothing.
// A target that exists and is no regular file (a device, a pipe) cannot be replaced: its text is
// kept and written straight into it by commit(). Failures are std::system_error naming the target.
class FileOutput final : public TextOutput {
public:
    explicit FileOutput(const std::string& path);
    ~FileOutput() override;

    void expect(std::size_t) override {}
    // Writes `text` after what was written before.
    void write(std::string_view text);
    void commit();

private:
    void hand_on(std::string& text) override;
    // Opens the temporary file on first use; false for a target written in place.
    bool open_temporary();

    std::filesystem::path target_;
    bool in_place_ = false;
    std::optional<FileDescriptor> temporary_;
    std::filesystem::path temporary_path_;
};

}  // namespace vantiro
