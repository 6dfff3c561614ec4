/*
 * Runs an executable as a child process with posix_spawn and returns its standard output and error
 * as strings, together with its exit status. The child's stdin comes from /dev/null and its stdout
 * and stderr go to two close-on-exec pipes. The parent closes its copies of the write ends, drains
 * both pipes with poll, and only then waits for the child. RAII wrappers close the descriptors and
 * reap the child on every path, exceptions included.
 */
#include "bridge/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

namespace vantiro {
namespace {

[[noreturn]] void throw_system_error(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

class OwnedDescriptor {
public:
    OwnedDescriptor() = default;
    explicit OwnedDescriptor(int fd) noexcept : fd_(fd) {}
    // The moved-from object is left holding -1, so only one owner ever closes a given descriptor.
    OwnedDescriptor(OwnedDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    OwnedDescriptor& operator=(OwnedDescriptor&& other) noexcept {
        reset(std::exchange(other.fd_, -1));
        return *this;
    }
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    ~OwnedDescriptor() { reset(); }

    int get() const noexcept { return fd_; }
    bool is_open() const noexcept { return fd_ >= 0; }
    void reset(int fd = -1) noexcept {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

struct Pipe {
    OwnedDescriptor read_end;
    OwnedDescriptor write_end;
};

Pipe make_pipe() {
    std::array<int, 2> ends{};
    // O_CLOEXEC keeps these ends out of the child. The dup2 copies placed at 1 and 2 do not carry
    // the flag, so only those survive exec.
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        throw_system_error(errno, "Cannot create a pipe");
    }
    return {OwnedDescriptor(ends[0]), OwnedDescriptor(ends[1])};
}

class SpawnFileActions {
public:
    // If init throws, the destructor never runs, so destroy is called only on actions that were
    // initialized.
    SpawnFileActions() { check(::posix_spawn_file_actions_init(&actions_)); }
    ~SpawnFileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;

    void open_read_only(int fd, const char* path) {
        check(::posix_spawn_file_actions_addopen(&actions_, fd, path, O_RDONLY, 0));
    }
    void duplicate(int from, int to) {
        check(::posix_spawn_file_actions_adddup2(&actions_, from, to));
    }
    const posix_spawn_file_actions_t* get() const noexcept { return &actions_; }

private:
    // These spawn calls return an error number instead of setting errno, so that number is passed
    // on directly.
    static void check(int error) {
        if (error != 0) {
            throw_system_error(error, "Cannot prepare a child process");
        }
    }
    posix_spawn_file_actions_t actions_{};
};

// A started child process; waited for at the latest when this goes out of scope, so that no
// child is left behind whatever happens.
class SpawnedChild {
public:
    explicit SpawnedChild(pid_t pid) noexcept : pid_(pid) {}
    SpawnedChild(const SpawnedChild&) = delete;
    SpawnedChild& operator=(const SpawnedChild&) = delete;
    ~SpawnedChild() {
        int ignored = 0;
        reap(ignored);
    }

    // The exit status, or minus the signal number.
    int wait() {
        int status = 0;
        if (!reap(status)) {
            throw_system_error(errno, "Cannot wait for a child process");
        }
        // A child killed by signal 9 gives -9; a child that calls exit(3) gives 3.
        return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
    }

private:
    bool reap(int& status) noexcept {
        // pid_ is -1 after any reap, so the destructor's reap after wait() does nothing.
        if (pid_ <= 0) {
            return true;
        }
        pid_t waited = 0;
        do {
            waited = ::waitpid(pid_, &status, 0);
        } while (waited < 0 && errno == EINTR);
        // Cleared even when waitpid fails, so this pid is never waited for a second time.
        pid_ = -1;
        return waited >= 0;
    }

    pid_t pid_;
};

// Reads both pipes until the child has closed them, taking turns so that neither fills up.
void read_until_closed(OwnedDescriptor& output, OwnedDescriptor& error,
                       ChildProcessResult& result) {
    std::array<char, 1 << 16> buffer{};
    while (output.is_open() || error.is_open()) {
        // poll ignores a closed end's fd of -1 and reports no events for it.
        std::array<pollfd, 2> watched = {pollfd{output.get(), POLLIN, 0},
                                         pollfd{error.get(), POLLIN, 0}};
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw_system_error(errno, "Cannot read a child process's output");
        }
        const std::array<std::pair<OwnedDescriptor*, std::string*>, 2> streams = {
            std::pair{&output, &result.standard_output}, std::pair{&error, &result.standard_error}};
        for (std::size_t i = 0; i < streams.size(); ++i) {
            // Hang-up and error events also wake poll. The read then returns 0 or fails, and that
            // end is closed.
            if (watched[i].fd < 0 || watched[i].revents == 0) {
                continue;
            }
            const ssize_t count = ::read(watched[i].fd, buffer.data(), buffer.size());
            if (count > 0) {
                streams[i].second->append(buffer.data(), static_cast<std::size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                streams[i].first->reset();
            }
        }
    }
}

}  // namespace

ChildProcessResult run_child_process(const std::filesystem::path& executable,
                                     const std::vector<std::string>& arguments) {
    Pipe output = make_pipe();
    Pipe error = make_pipe();

    SpawnFileActions actions;
    // The child gets no input, so a tool that reads stdin sees end of file at once.
    actions.open_read_only(STDIN_FILENO, "/dev/null");
    actions.duplicate(output.write_end.get(), STDOUT_FILENO);
    actions.duplicate(error.write_end.get(), STDERR_FILENO);

    std::string program = executable.string();
    // Copied because argv needs non-const char pointers into strings owned here.
    std::vector<std::string> argument_texts = arguments;
    std::vector<char*> argv;
    argv.reserve(argument_texts.size() + 2);
    argv.push_back(program.data());
    for (std::string& argument : argument_texts) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawn_error =
        ::posix_spawn(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
    if (spawn_error != 0) {
        throw_system_error(spawn_error, "Cannot start '" + program + "'");
    }
    // Owned immediately after spawning, so an exception thrown while reading still reaps the
    // child.
    SpawnedChild child(pid);
    // The parent must close its write ends, or its reads would never see end of file.
    output.write_end.reset();
    error.write_end.reset();

    ChildProcessResult result;
    read_until_closed(output.read_end, error.read_end, result);
    // The wait comes only after both pipes are drained, so a child blocked on a full pipe cannot
    // deadlock against it.
    result.exit_status = child.wait();
    return result;
}

}  // namespace vantiro
