#pragma once
// Text turned from UTF-8 into another encoding by one of libxml2's encoders, as its serialiser
// turns it: a character the encoding lacks becomes a character reference ("&#8364;").

#include <functional>
#include <string_view>

#include <libxml/encoding.h>

#include "reference/xmlutility/xmlutility_handles.hpp"

namespace ades::xml {

class EncodingConverter {
public:
    // Receives the converted bytes; gives false when it cannot write them.
    using Write = std::function<bool(std::string_view bytes)>;

    // Takes over `encoder`, which must not be null, also when construction fails.
    EncodingConverter(xmlCharEncodingHandler* encoder, Write write);
    EncodingConverter(const EncodingConverter&) = delete;
    EncodingConverter& operator=(const EncodingConverter&) = delete;

    // Converts `utf8`; the bytes may be held back until a later call. False when the
    // conversion or the writing failed.
    bool write(std::string_view utf8);
    // Converts and writes everything held back. False on failure.
    bool flush();

private:
    static int writeBytes(void* converter, const char* buffer, int length);

    Write write_;
    OutputBufferPtr buffer_;  // after write_, which it calls while it closes
};

}  // namespace ades::xml
