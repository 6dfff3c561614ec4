#pragma once
// Writing an ADES XML document element by element, so that memory stays flat however long the
// input is. The text goes to a temporary file beside the destination, which replaces the
// destination only when the document is complete.
//
// The layout is the toolkit's pretty form (toXMLString), written by the toolkit's one XML writer
// (text/xml_writer.hpp); this class offers the element stack's operations on top of it.
// Output failures do not interrupt the caller: the first one is kept, later writes are skipped,
// and commit() throws it.

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/output_file.hpp"
#include "reference/xmlutility/xmlutility_element.hpp"
#include "reference/xmlutility/xmlutility_encoder.hpp"
#include "text/xml_writer.hpp"

namespace ades {

class StreamingXmlWriter {
public:
    // Starts the document (an XML declaration naming `encoding` exactly as given) in a new
    // temporary file in the folder of `destination`.
    StreamingXmlWriter(const std::filesystem::path& destination, const std::string& encoding);
    // Removes the temporary file unless the document was committed.
    ~StreamingXmlWriter();
    StreamingXmlWriter(const StreamingXmlWriter&) = delete;
    StreamingXmlWriter& operator=(const StreamingXmlWriter&) = delete;

    // The element stack's operations. An element added without text (or with an empty one) is
    // empty. The root is never popped (AdesError, as for ElementStack). Tags, attributes and
    // texts must be XML text (vantiro::text::is_xml_text); the caller checks them.
    void add(std::string_view tag, std::optional<std::string_view> text = std::nullopt);
    void addPush(std::string_view tag, const Attributes& attributes = {});
    void pop();
    void addPopPush(std::string_view tag);

    // Open elements, the root included.
    std::size_t depth() const noexcept { return writer_.depth(); }

    // Closes the open elements, ends the document and moves it over the destination. Throws the
    // first output failure (XmlError), if any.
    void commit();

private:
    void open(const std::string& encoding);
    void fail(const std::string& message);
    void write(std::string_view text);  // hands text on to the file, unless a write failed

    std::filesystem::path destination_;
    std::unique_ptr<vantiro::text::OutputFile> file_;
    std::unique_ptr<xml::EncodingConverter> converter_;  // for an output encoding other than UTF-8
    std::exception_ptr failure_;
    vantiro::text::XmlWriter writer_;
};

}  // namespace ades
