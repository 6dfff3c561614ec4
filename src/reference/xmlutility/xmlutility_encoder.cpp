/*
 * Feeds UTF-8 text through a libxml2 output buffer that carries an encoder. The buffer hands the
 * converted bytes back through writeBytes, which passes them to the caller's Write function.
 */
#include "reference/xmlutility/xmlutility_encoder.hpp"

#include <algorithm>
#include <climits>
#include <new>
#include <utility>

namespace ades::xml {

EncodingConverter::EncodingConverter(xmlCharEncodingHandler* encoder, Write write)
    : write_(std::move(write)) {
    // No close callback is given; `this` is the context that the buffer passes back to writeBytes.
    buffer_.reset(xmlOutputBufferCreateIO(&writeBytes, nullptr, this, encoder));
    if (!buffer_) {
        // The encoder is closed here, since no buffer exists to close it.
        xmlCharEncCloseFunc(encoder);
        throw std::bad_alloc();
    }
}

int EncodingConverter::writeBytes(void* converter, const char* buffer, int length) {
    const auto& write = static_cast<EncodingConverter*>(converter)->write_;
    // Returning the full length reports success; -1 makes the buffer write fail.
    return write(std::string_view(buffer, static_cast<std::size_t>(length))) ? length : -1;
}

bool EncodingConverter::write(std::string_view utf8) {
    constexpr std::size_t largestWrite = INT_MAX / 2;
    // xmlOutputBufferWrite takes an int length, so longer input is fed in chunks that fit one.
    for (std::size_t done = 0; done < utf8.size(); done += largestWrite) {
        const std::size_t length = std::min(largestWrite, utf8.size() - done);
        if (xmlOutputBufferWrite(buffer_.get(), static_cast<int>(length), utf8.data() + done) < 0) {
            return false;
        }
    }
    return true;
}

bool EncodingConverter::flush() { return xmlOutputBufferFlush(buffer_.get()) >= 0; }

}  // namespace ades::xml
