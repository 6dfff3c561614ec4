/*
 * Writes a file so that the target changes only on success. The constructor either writes in
 * place, for an existing target that is not a regular file, or creates a fresh temporary beside
 * the target, which commit() renames over it. The stream uses its own 1 MiB buffer. discard()
 * closes the stream and removes the temporary; it runs on the constructor's failure path, on a
 * failed commit and in the destructor of an uncommitted file.
 */
#include "reference/AtomicOutputFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

namespace ades {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;

std::system_error writeFailure(int error, const std::filesystem::path& file) {
    return std::system_error(error, std::generic_category(), "cannot write " + file.string());
}

// Creates a new, empty file beside `target` under a name no other file has; the file gets the
// usual permissions of a newly created file.
std::filesystem::path createTemporaryBeside(const std::filesystem::path& target) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A random suffix of up to nine digits. O_EXCL makes the open fail rather than reuse an
        // existing name, and after 100 clashes the call gives up with EEXIST.
        std::string suffix = std::to_string(random() % 1000000000);
        suffix.insert(0, 1, '.');
        suffix.append(".partial");
        std::filesystem::path candidate = target;
        candidate += suffix;
        const int descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            ::close(descriptor);
            return candidate;
        }
        if (errno != EEXIST) {
            throw writeFailure(errno, target);
        }
    }
    throw writeFailure(EEXIST, target);
}

}  // namespace

AtomicOutputFile::AtomicOutputFile(std::filesystem::path target)
    : target_(std::move(target)), buffer_(std::make_unique<char[]>(kBufferSize)) {
    struct stat existing {};
    // stat follows symbolic links, so a link to a regular file counts as regular and is not
    // written directly.
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    direct_ = exists && !S_ISREG(existing.st_mode);
    if (exists && !direct_) {
        std::error_code unresolved;
        if (std::filesystem::is_symlink(target_, unresolved)) {
            // Resolving the link puts the temporary beside the real file, so the rename replaces
            // that file and leaves the link; if resolving fails, the link's own path is kept.
            std::filesystem::path resolved = std::filesystem::canonical(target_, unresolved);
            if (!unresolved) {
                target_ = std::move(resolved);
            }
        }
    }
    if (!direct_) {
        temporary_ = createTemporaryBeside(target_);
    }
    stream_.rdbuf()->pubsetbuf(buffer_.get(), static_cast<std::streamsize>(kBufferSize));
    stream_.open(direct_ ? target_ : temporary_, std::ios::binary | std::ios::trunc);
    if (!stream_) {
        // errno is saved before discard(), whose close and remove may change it.
        const int error = errno;
        discard();
        throw writeFailure(error, target_);
    }
    // The new file takes the permissions of the one it replaces, once it is open for writing
    // (a read-only file is replaced by a read-only file).
    if (exists && !direct_) {
        ::chmod(temporary_.c_str(), existing.st_mode & 07777);
    }
}

AtomicOutputFile::~AtomicOutputFile() {
    if (!committed_) {
        discard();
    }
}

void AtomicOutputFile::commit() {
    stream_.flush();
    // The stream state and errno are taken before close(), which can fail on its own and change
    // errno; either failure discards the text.
    const bool written = static_cast<bool>(stream_);
    const int writeError = errno;
    stream_.close();
    if (!written || stream_.fail()) {
        discard();
        throw writeFailure(written ? errno : writeError, target_);
    }
    if (!direct_) {
        std::error_code error;
        std::filesystem::rename(temporary_, target_, error);
        if (error) {
            discard();
            throw std::system_error(error, "cannot write " + target_.string());
        }
    }
    committed_ = true;
}

void AtomicOutputFile::discard() noexcept {
    if (stream_.is_open()) {
        stream_.close();
    }
    // In direct mode nothing is removed, so text already written stays in the target.
    if (!direct_) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

}  // namespace ades
