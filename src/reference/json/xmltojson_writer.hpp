#pragma once
// The second reading of xmltojson: the JSON form written as the document is read, the same text
// that serialising the whole form with 4 blanks of indent gives (see jsonmapping).
//
// A small element is read whole and its value serialised; a large one (see XmlOutline) is written
// member by member. Where children of one name are not next to each other, the JSON of the later
// names waits in a spool (memory, then an unnamed temporary file) until the earlier names are
// complete.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "reference/json/xmltojson_outline.hpp"
#include "reference/json/xmltojson_reader.hpp"

namespace ades {

// Where JSON text goes.
class JsonSink {
public:
    virtual ~JsonSink() = default;
    virtual void write(std::string_view text) = 0;
};

// Text kept for later: in memory up to a limit, then in an unnamed temporary file.
class JsonSpool final : public JsonSink {
public:
    static constexpr std::size_t kMemoryBytes = std::size_t{1} << 20;

    void write(std::string_view text) override;
    // Writes everything kept to `out`, and forgets it.
    void moveTo(JsonSink& out);

private:
    struct Close {
        void operator()(std::FILE* file) const noexcept { std::fclose(file); }
    };
    std::string memory_;
    std::unique_ptr<std::FILE, Close> file_;
};

// Writes the JSON form of the document `reader` reads, whose first reading gave `outline`, to
// `out`. Throws XmlError for a document that is not well-formed and what `out` throws.
void writeXmlAsJson(DecodedXmlReader& reader, const XmlOutline* outline, JsonSink& out);

}  // namespace ades
