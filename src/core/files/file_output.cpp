#include "core/files/file_output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>
#include <utility>

namespace vantiro {
namespace {

namespace fs = std::filesystem;

void write_all(int fd, std::string_view bytes, const fs::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw_file_error(errno, "Cannot write", path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Opens a new file beside `target` under a name no other file has.
std::pair<FileDescriptor, fs::path> create_temporary_beside(const fs::path& target) {
    std::random_device seed;
    std::mt19937_64 generator(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = target;
        candidate += ".tmp-" + std::to_string(generator() % 1'000'000'000);
        FileDescriptor fd(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.valid()) return {std::move(fd), std::move(candidate)};
        if (errno != EEXIST) throw_file_error(errno, "Cannot write", target);
    }
    throw_file_error(EEXIST, "Cannot create a temporary file for", target);
}

}  // namespace

FileOutput::FileOutput(const std::string& path) : target_(path) {}

FileOutput::~FileOutput() {
    if (!temporary_path_.empty()) ::unlink(temporary_path_.c_str());
}

bool FileOutput::open_temporary() {
    if (temporary_ || in_place_) return !in_place_;
    if (target_.has_parent_path()) {
        std::error_code error;
        fs::create_directories(target_.parent_path(), error);
        if (error) throw_file_error(error.value(), "Cannot create the folder of", target_);
    }
    struct stat existing {};
    const bool target_exists = ::stat(target_.c_str(), &existing) == 0;
    if (target_exists && !S_ISREG(existing.st_mode)) {
        in_place_ = true;
        return false;
    }
    if (target_exists) {
        // A link is followed so that the file it names is replaced, not the link itself.
        std::error_code error;
        fs::path resolved = fs::canonical(target_, error);
        if (!error) target_ = std::move(resolved);
    }
    auto [fd, temporary] = create_temporary_beside(target_);
    temporary_.emplace(std::move(fd));
    temporary_path_ = std::move(temporary);
    // The new file keeps the permissions of the one it replaces.
    if (target_exists) ::fchmod(temporary_->get(), existing.st_mode & 07777);
    return true;
}

void FileOutput::write(std::string_view text) {
    if (!open_temporary()) {
        this->text() += text;
        return;
    }
    hand_on(this->text());
    write_all(temporary_->get(), text, target_);
}

void FileOutput::hand_on(std::string& text) {
    if (!open_temporary()) return;
    write_all(temporary_->get(), text, target_);
    text.clear();
}

void FileOutput::commit() {
    if (!open_temporary()) {
        FileDescriptor fd(::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
        if (!fd.valid()) throw_file_error(errno, "Cannot write", target_);
        write_all(fd.get(), text(), target_);
        if (fd.close() != 0) throw_file_error(errno, "Cannot write", target_);
        return;
    }
    hand_on(text());
    if (::fsync(temporary_->get()) != 0 || temporary_->close() != 0) throw_file_error(errno, "Cannot write", target_);
    if (::rename(temporary_path_.c_str(), target_.c_str()) != 0) throw_file_error(errno, "Cannot write", target_);
    temporary_path_.clear();
}

}  // namespace vantiro
