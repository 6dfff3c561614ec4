#pragma once
// An output file that appears only when it is complete: the text goes to a new temporary file
// in the target's folder, and commit() renames that file over the target. Destroyed without a
// commit, the temporary file is removed and the target stays as it was.
//
// A target that exists and is no regular file (the null device, a terminal, a named pipe)
// cannot be replaced: it is opened and written directly. A symbolic link is followed, so the
// file it names is replaced and the link stays; the new file keeps the old one's permissions.

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

namespace ades {

class AtomicOutputFile {
public:
    // Creates the temporary file (or opens a target written directly). Throws
    // std::system_error when it cannot.
    explicit AtomicOutputFile(std::filesystem::path target);
    ~AtomicOutputFile();
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

    std::ostream& stream() noexcept { return stream_; }

    // Flushes and closes the text, then renames it over the target. Throws std::system_error
    // when writing or renaming failed; the target then stays as it was.
    void commit();

    const std::filesystem::path& target() const noexcept { return target_; }

private:
    void discard() noexcept;

    std::filesystem::path target_;
    bool direct_ = false;  // the target is written in place
    std::filesystem::path temporary_;
    std::unique_ptr<char[]> buffer_;
    std::ofstream stream_;
    bool committed_ = false;
};

}  // namespace ades
