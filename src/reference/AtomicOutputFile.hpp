#pragma once
// An output file that appears only when it is complete: the text goes to a new temporary file
// in the target's folder, and commit() renames that file over the target. Destroyed without a
// commit, the temporary file is removed and the target stays as it was.

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

namespace ades {

class AtomicOutputFile {
public:
    // Creates the temporary file. Throws std::system_error when it cannot be created.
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
    std::filesystem::path temporary_;
    std::unique_ptr<char[]> buffer_;
    std::ofstream stream_;
    bool committed_ = false;
};

}  // namespace ades
