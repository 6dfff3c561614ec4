/*
 * Implements OutputFile. The constructor inspects the target with stat or lstat, writes an
 * existing non-regular target directly, and otherwise opens a staging file: unnamed where the
 * system allows it, else named beside the target. The descriptor is wrapped in a DescriptorBuffer
 * and an ostream that both write() and stream() feed. commit() drains the buffer, syncs, names the
 * staged file and renames it over the target. It clears temporary_ afterwards, so the destructor
 * only closes and unlinks what an abandoned output left behind.
 */
#include "text/output_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

namespace vantiro::text {
namespace {

namespace fs = std::filesystem;

// Holds the interrupting signals back while a named temporary file is created and registered for
// removal, so that no signal can come between the two.
class InterruptsHeld {
public:
    // The mask in force before is saved in previous_ and restored exactly. Signals that arrive
    // meanwhile stay pending and are delivered once the temporary file is registered.
    InterruptsHeld() noexcept {
        sigset_t interrupts;
        sigemptyset(&interrupts);
        sigaddset(&interrupts, SIGINT);
        sigaddset(&interrupts, SIGTERM);
        sigaddset(&interrupts, SIGHUP);
        sigaddset(&interrupts, SIGPIPE);
        ::sigprocmask(SIG_BLOCK, &interrupts, &previous_);
    }
    ~InterruptsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    sigset_t previous_{};
};

// A name beside `target` that is free now, most likely: TARGET.NNNNNNNNN.partial.
fs::path temporary_name_beside(const fs::path& target) {
    // The generator is seeded once per thread, and thread_local keeps threads from sharing its
    // state. to_string adds no leading zeros, so the number has one to nine digits.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    fs::path name = target;
    name += "." + std::to_string(generator() % 1'000'000'000) + ".partial";
    return name;
}

// Only these errno values send open_staging on to a named temporary; any other error is thrown.
bool lacks_unnamed_files(int error) noexcept {
    // What open(O_TMPFILE) gives where the kernel or the file system has no unnamed files.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

}  // namespace

OutputFile::OutputFile(fs::path target, Staging staging, Links links) : target_(std::move(target)) {
    struct stat existing {};
    // Follow examines what a link names; Refuse uses lstat, so the link itself is what is judged.
    const int found = links == Links::Follow ? ::stat(target_.c_str(), &existing) : ::lstat(target_.c_str(), &existing);
    target_exists_ = found == 0;
    if (links == Links::Refuse && target_exists_ && !S_ISREG(existing.st_mode)) {
        // ELOOP when a link stands there, EEXIST for anything else that is no regular file.
        throw std::system_error(S_ISLNK(existing.st_mode) ? ELOOP : EEXIST, std::generic_category(),
                                "Cannot write '" + target_.string() + "' " +
                                    (S_ISLNK(existing.st_mode) ? "through the symbolic link there"
                                                               : "over what stands there, which is no regular file"));
    }
    // A device or pipe cannot be replaced by a rename, so it is truncated and written through its
    // own name.
    in_place_ = target_exists_ && !S_ISREG(existing.st_mode);
    if (in_place_) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd_ < 0) fail(errno);
    } else {
        if (target_exists_ && links == Links::Follow) {
            // A link is followed so that the file it names is replaced, not the link itself.
            std::error_code unresolved;
            // If resolution fails, target_ keeps the name as given.
            fs::path resolved = fs::canonical(target_, unresolved);
            if (!unresolved) target_ = std::move(resolved);
        }
        // The staging file lives in target_'s folder, which keeps the later link or rename within
        // one file system.
        open_staging(staging);
        // The new file takes the permissions of the one it replaces.
        if (target_exists_) ::fchmod(fd_, existing.st_mode & 07777);
    }
    buffer_ = std::make_unique<DescriptorBuffer>(fd_);
    stream_ = std::make_unique<std::ostream>(buffer_.get());
}

// After a successful commit() fd_ is -1 and temporary_ is empty, so nothing is touched. Otherwise
// the named temporary is removed.
OutputFile::~OutputFile() {
    close_descriptor();
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::fail(int error) const {
    throw std::system_error(error, std::generic_category(), "Cannot write '" + target_.string() + "'");
}

void OutputFile::open_staging(Staging staging) {
    if (staging == Staging::Unnamed) {
        const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
        // Mode 0666 is further limited by the umask.
        fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            unnamed_ = true;
            return;
        }
        if (!lacks_unnamed_files(errno)) fail(errno);
    }
    open_named_temporary();
}

void OutputFile::open_named_temporary() {
    // O_EXCL fails with EEXIST on a taken name, and then a fresh random name is drawn. Any other
    // error is thrown at once. After 100 collisions, EEXIST is thrown.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const InterruptsHeld held;
        fs::path candidate = temporary_name_beside(target_);
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_ = std::move(candidate);
            temporary_watch_.emplace(temporary_);
            return;
        }
        if (errno != EEXIST) fail(errno);
    }
    fail(EEXIST);
}

std::ostream& OutputFile::stream() noexcept { return *stream_; }

void OutputFile::write(std::string_view bytes) {
    // A short count from sputn means the buffer recorded an error, which fail reports.
    if (buffer_->sputn(bytes.data(), static_cast<std::streamsize>(bytes.size())) !=
        static_cast<std::streamsize>(bytes.size())) {
        fail(buffer_->error());
    }
}

void OutputFile::throw_if_failed() const {
    if (buffer_->error() != 0) fail(buffer_->error());
}

void OutputFile::commit() {
    if (!buffer_->drain()) fail(buffer_->error());
    // The data is synced before the file gets a name, so the name never shows incomplete bytes. A
    // target written in place is only closed.
    if (!in_place_ && ::fsync(fd_) != 0) fail(errno);
    if (unnamed_) link_unnamed();
    const int closed = ::close(fd_);
    // fd_ is cleared before the result is checked, so a throw here does not make the destructor
    // close it twice.
    fd_ = -1;
    if (closed != 0) fail(errno);
    if (!temporary_.empty()) {
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
        // Cleared only after the rename succeeds, so the destructor no longer unlinks what is now
        // the target.
        temporary_.clear();
        temporary_watch_.reset();
    }
}

void OutputFile::link_unnamed() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    if (!target_exists_) {
        // Linking /proc/self/fd/N with AT_SYMLINK_FOLLOW names the open file. EEXIST means
        // something appeared at the target since construction, and the rename path below takes
        // over.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
        if (errno != EEXIST) fail(errno);
    }
    // A file stands at the target: the complete file gets a temporary name first, then replaces
    // it in one rename (done by commit()).
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (link_temporary(temporary_name_beside(target_))) return;
    }
    fail(EEXIST);
}

bool OutputFile::link_temporary(const fs::path& name) {
    // Signals are held as in open_named_temporary, so the new name is registered before any
    // interrupt can run.
    const InterruptsHeld held;
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        if (errno == EEXIST) return false;
        fail(errno);
    }
    temporary_ = name;
    temporary_watch_.emplace(temporary_);
    return true;
}

void OutputFile::close_descriptor() noexcept {
    // Safe to call twice: a closed descriptor is marked -1.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace vantiro::text
