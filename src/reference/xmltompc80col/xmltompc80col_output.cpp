/*
 * DeferredOutput records text tagged by channel. Consecutive writes to one channel accumulate in
 * current_. They are sealed into a chunk (channel byte, 32-bit length, text) when the channel
 * changes or the chunk reaches the limit. Sealed chunks stay in memory until the memory limit
 * would be passed; from then on all of them go to a tmpfile. forEachChunk seals the pending text
 * and reads the chunks back in order for replay and moveTo, which clear afterwards. The three
 * ostreams reach write() through ChannelBuffer.
 */
#include "reference/xmltompc80col/xmltompc80col_output.hpp"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace ades {
namespace {

// 64 KiB bounds a chunk built from small writes, and its length fits the 32-bit header.
constexpr std::size_t chunkLimit = std::size_t{1} << 16;
// One channel byte followed by the length.
constexpr std::size_t headerSize = 1 + sizeof(std::uint32_t);

}  // namespace

DeferredOutput::DeferredOutput(std::size_t memoryLimit) : memoryLimit_(memoryLimit) {}

// ChannelBuffer sets no put area, so each single character arrives here. EOF is not written, and
// not_eof reports success.
DeferredOutput::ChannelBuffer::int_type DeferredOutput::ChannelBuffer::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        const char character = traits_type::to_char_type(c);
        owner_.write(channel_, std::string_view(&character, 1));
    }
    return traits_type::not_eof(c);
}

std::streamsize DeferredOutput::ChannelBuffer::xsputn(const char* text, std::streamsize count) {
    owner_.write(channel_, std::string_view(text, static_cast<std::size_t>(count)));
    return count;
}

void DeferredOutput::write(Channel channel, std::string_view text) {
    if (text.empty()) {
        return;
    }
    // Sealing on each switch keeps the interleaving. For example, Sink "a", Report "b", Sink "c"
    // become three chunks.
    if (channel != currentChannel_) {
        sealCurrent();
        currentChannel_ = channel;
    }
    current_ += text;
    size_ += text.size();
    // The check comes after appending, so one 100000-byte write makes a single chunk of 100000
    // bytes.
    if (current_.size() >= chunkLimit) {
        sealCurrent();
    }
}

void DeferredOutput::sealCurrent() {
    if (current_.empty()) {
        return;
    }
    char header[headerSize];
    header[0] = static_cast<char>(currentChannel_);
    const auto length = static_cast<std::uint32_t>(current_.size());
    // The length is stored in native byte order and read back the same way by forEachChunk.
    std::memcpy(header + 1, &length, sizeof length);
    store(std::string_view(header, headerSize));
    store(current_);
    current_.clear();
}

void DeferredOutput::store(std::string_view bytes) {
    // On the first store that would pass the limit, a tmpfile is opened. What memory holds is
    // written to it through the recursive call below, which takes the fwrite branch because spill_
    // is now set.
    if (!spill_ && memory_.size() + bytes.size() > memoryLimit_) {
        spill_.reset(std::tmpfile());
        if (!spill_) {
            throw std::runtime_error("cannot create a temporary file for the output");
        }
        store(memory_);
        memory_.clear();
        // Releases the buffer, which can be as large as the limit.
        memory_.shrink_to_fit();
    }
    if (!spill_) {
        memory_ += bytes;
    } else if (std::fwrite(bytes.data(), 1, bytes.size(), spill_.get()) != bytes.size()) {
        throw std::runtime_error("cannot write the temporary file of the output");
    }
}

template <typename ChunkFunction>
void DeferredOutput::forEachChunk(ChunkFunction chunk) {
    // Seals the pending text so that it is included.
    sealCurrent();
    if (!spill_) {
        for (std::size_t offset = 0; offset < memory_.size();) {
            std::uint32_t length = 0;
            std::memcpy(&length, memory_.data() + offset + 1, sizeof length);
            chunk(static_cast<Channel>(memory_[offset]), std::string_view(memory_).substr(offset + headerSize, length));
            offset += headerSize + length;
        }
        return;
    }
    std::FILE* const file = spill_.get();
    // Pushes buffered writes out and rewinds before the read-back.
    if (std::fflush(file) != 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        throw std::runtime_error("cannot read back the temporary file of the output");
    }
    std::vector<char> text;
    char header[headerSize];
    // The loop ends when no full five-byte header can be read, which normally means the end of the
    // file.
    while (std::fread(header, 1, headerSize, file) == headerSize) {
        std::uint32_t length = 0;
        std::memcpy(&length, header + 1, sizeof length);
        text.resize(length);
        if (std::fread(text.data(), 1, length, file) != length) {
            break;
        }
        chunk(static_cast<Channel>(header[0]), std::string_view(text.data(), length));
    }
    if (std::ferror(file) != 0) {
        throw std::runtime_error("cannot read back the temporary file of the output");
    }
}

void DeferredOutput::moveTo(DeferredOutput& other) {
    // Going through other.write joins these chunks onto other's pending channel text, keeping the
    // order.
    forEachChunk([&other](Channel channel, std::string_view text) { other.write(channel, text); });
    clear();
}

void DeferredOutput::replay(std::ostream& sinkOut, std::ostream& reportOut, std::ostream& warningsOut) {
    forEachChunk([&](Channel channel, std::string_view text) {
        std::ostream& out = channel == Channel::Sink ? sinkOut : channel == Channel::Report ? reportOut : warningsOut;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    });
    clear();
}

void DeferredOutput::clear() {
    current_.clear();
    memory_.clear();
    // Closing the tmpfile deletes it.
    spill_.reset();
    size_ = 0;
}

}  // namespace ades
