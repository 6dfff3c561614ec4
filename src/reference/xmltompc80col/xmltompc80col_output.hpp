#pragma once
// Output held back until it may be written: the text for the output sink, the messages for the
// report stream and the warnings, in the order they were produced. Memory stays small: beyond a threshold
// the text moves to an anonymous temporary file.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace ades {

class DeferredOutput {
public:
    enum class Channel : char { Sink = 'S', Report = 'R', Warnings = 'W' };

    // `memoryLimit`: bytes kept in memory before the text moves to a temporary file.
    explicit DeferredOutput(std::size_t memoryLimit = std::size_t{8} << 20);
    DeferredOutput(const DeferredOutput&) = delete;
    DeferredOutput& operator=(const DeferredOutput&) = delete;

    // Streams that append to the channel of the same name.
    std::ostream& sink() noexcept { return sinkStream_; }
    std::ostream& report() noexcept { return reportStream_; }
    std::ostream& warnings() noexcept { return warningsStream_; }

    void write(Channel channel, std::string_view text);
    bool empty() const noexcept { return size_ == 0; }

    // Appends everything held here to `other`, in order, and empties this one.
    void moveTo(DeferredOutput& other);
    // Writes everything held here to the three streams, in order, and empties this one. Throws
    // std::runtime_error when the temporary file cannot be read back.
    void replay(std::ostream& sinkOut, std::ostream& reportOut, std::ostream& warningsOut);
    void clear();

private:
    class ChannelBuffer : public std::streambuf {
    public:
        ChannelBuffer(DeferredOutput& owner, Channel channel) : owner_(owner), channel_(channel) {}

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;

    private:
        DeferredOutput& owner_;
        Channel channel_;
    };

    struct FileCloser {
        void operator()(std::FILE* file) const noexcept { std::fclose(file); }
    };

    // Calls `chunk(channel, text)` for every stored chunk in order.
    template <typename ChunkFunction>
    void forEachChunk(ChunkFunction chunk);
    void sealCurrent();
    void store(std::string_view bytes);

    std::size_t memoryLimit_;
    std::string current_;  // the chunk being written
    Channel currentChannel_ = Channel::Sink;
    std::string memory_;  // sealed chunks: channel byte, 32-bit length, text
    std::unique_ptr<std::FILE, FileCloser> spill_;
    std::size_t size_ = 0;
    ChannelBuffer sinkBuffer_{*this, Channel::Sink};
    ChannelBuffer reportBuffer_{*this, Channel::Report};
    ChannelBuffer warningsBuffer_{*this, Channel::Warnings};
    std::ostream sinkStream_{&sinkBuffer_};
    std::ostream reportStream_{&reportBuffer_};
    std::ostream warningsStream_{&warningsBuffer_};
};

}  // namespace ades
