#pragma once
// An output file that appears only when it is complete.
//
// The text goes to a new file in the target's folder that has no name yet (O_TMPFILE); commit()
// gives it the target's name (linkat, and a rename when it replaces a file). A run that stops
// before that, for whatever reason (an error, a signal, SIGKILL, a power cut), leaves nothing
// behind, and a file that stood at the target stays as it was. On a file system without unnamed
// files the text goes to a named temporary file beside the target, removed when the output is
// abandoned and, while it exists, when the process is interrupted (RemovalOnInterrupt).
//
// A target that exists and is no regular file (the null device, a terminal, a named pipe)
// cannot be replaced: it is opened and written directly. A symbolic link is followed, so the
// file it names is replaced and the link stays; a replaced file keeps its permissions.
// A file whose name the program fixes, not the user (a report in the current folder), is
// opened with Links::Refuse instead: a link or anything else but a regular file standing at
// that name is refused, never followed nor written, and the new file replaces the name itself,
// so that a link planted there in the meantime cannot redirect it either.
//
// Failures are std::system_error with the message "Cannot write 'TARGET'" and the reason.

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "text/descriptor_stream.hpp"
#include "text/removal_on_interrupt.hpp"

namespace vantiro::text {

class OutputFile {
public:
    // How the text is kept until commit(): in an unnamed file where the file system allows it,
    // or always in a named temporary file (the way of file systems without unnamed files).
    enum class Staging { Unnamed, Named };
    // Whether a symbolic link at the target is followed (a path the user named) or refused (a
    // name the program fixes).
    enum class Links { Follow, Refuse };

    // Opens the output. Throws std::system_error when it cannot.
    explicit OutputFile(std::filesystem::path target, Staging staging = Staging::Unnamed,
                        Links links = Links::Follow);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Appends bytes. Throws std::system_error when they cannot be written.
    void write(std::string_view bytes);
    // The same file as a stream: a failed write sets the stream's badbit, and commit() throws it.
    std::ostream& stream() noexcept;

    // Throws the failure of an earlier write through stream(), if there was one.
    void throw_if_failed() const;

    // Writes what is buffered, makes the file durable and gives it the target's name (for a
    // target written in place: closes it). Throws std::system_error when any of that failed;
    // the target then stays as it was.
    void commit();

    // The file the text replaces (a link resolved).
    const std::filesystem::path& target() const noexcept { return target_; }
    // Whether the target is written directly, having been a device, a terminal or a pipe.
    bool in_place() const noexcept { return in_place_; }

private:
    [[noreturn]] void fail(int error) const;
    void open_staging(Staging staging);
    void open_named_temporary();
    // Gives the unnamed file the target's name.
    void link_unnamed();
    // Creates `name` beside the target as a second name of the open file; false when taken.
    bool link_temporary(const std::filesystem::path& name);
    void close_descriptor() noexcept;

    std::filesystem::path target_;
    bool target_exists_ = false;
    bool in_place_ = false;
    bool unnamed_ = false;
    int fd_ = -1;
    std::filesystem::path temporary_;  // the named temporary file, while there is one
    std::optional<RemovalOnInterrupt> temporary_watch_;
    std::unique_ptr<DescriptorBuffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
};

}  // namespace vantiro::text
