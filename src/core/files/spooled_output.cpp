/*
 * Keeps collected text in kept_ while it fits in memory_bytes_, then moves it and all later text
 * into an unnamed temporary file. read_back and copy_to first send any pending text() to that file
 * and then stream it in pieces. Without a spill, they pass kept_ and text() directly.
 */
#include "core/files/spooled_output.hpp"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string_view>

#include <unistd.h>

namespace vantiro {

void SpooledOutput::write_to_spill(std::string_view text) { write_to_temporary_file(*spill_, text); }

void SpooledOutput::hand_on(std::string& text) {
    // Spilling starts with the first hand-on that would push kept_ past memory_bytes_. With the
    // default 8 MiB and 7.5 MiB kept, a 1 MiB piece opens the spill, which then receives the 7.5
    // MiB and the piece, in that order.
    if (!spill_ && kept_.size() + text.size() <= memory_bytes_) {
        // Room for all the memory may hold at once: growing step by step would copy the text
        // kept and touch fresh pages again at every step.
        if (kept_.capacity() < memory_bytes_) kept_.reserve(memory_bytes_);
        kept_ += text;
    } else {
        if (!spill_) {
            spill_.emplace(open_unnamed_temporary_file());
            write_to_spill(kept_);
            // Assigning a new string frees the reserved buffer, which clear() would keep.
            kept_ = std::string();
        }
        write_to_spill(text);
    }
    text.clear();
}

void SpooledOutput::read_back(const std::function<void(std::string_view)>& visit) {
    if (!spill_) {
        visit(kept_);
        visit(text());
        return;
    }
    write_to_spill(text());
    text().clear();
    const std::unique_ptr<char[]> piece(new char[kPieceBytes]);
    for (off_t offset = 0;;) {
        // pread at an explicit offset leaves the file position at the end, so later writes still
        // append after the text read back.
        const ssize_t count = ::pread(spill_->get(), piece.get(), kPieceBytes, offset);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw_file_error(errno, "Cannot read the temporary file in", std::filesystem::temp_directory_path());
        }
        if (count == 0) return;
        offset += count;
        visit(std::string_view(piece.get(), static_cast<std::size_t>(count)));
    }
}

void SpooledOutput::copy_to(std::ostream& out) {
    if (!spill_) {
        out.write(kept_.data(), static_cast<std::streamsize>(kept_.size()));
        out.write(text().data(), static_cast<std::streamsize>(text().size()));
        out.flush();
        return;
    }
    write_to_spill(text());
    text().clear();
    if (::lseek(spill_->get(), 0, SEEK_SET) < 0) {
        throw_file_error(errno, "Cannot read the temporary file in", std::filesystem::temp_directory_path());
    }
    const std::size_t piece_bytes = kPieceBytes;
    const std::unique_ptr<char[]> piece(new char[piece_bytes]);
    // Reading stops early once `out` fails; the stream's state then shows that the text did not
    // all arrive.
    while (out) {
        const ssize_t count = ::read(spill_->get(), piece.get(), piece_bytes);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw_file_error(errno, "Cannot read the temporary file in", std::filesystem::temp_directory_path());
        }
        if (count == 0) break;
        out.write(piece.get(), count);
    }
    out.flush();
}

}  // namespace vantiro
