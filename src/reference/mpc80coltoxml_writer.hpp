#pragma once
// Writing an ADES XML document element by element, so that memory stays flat however long the
// input is. The text goes to a temporary file beside the destination, which replaces the
// destination only when the document is complete.
//
// The layout is the toolkit's pretty form (toXMLString): one element per line, two blanks of
// indentation per level, an element with only text on one line, an empty element self-closing.
// The writer keeps the stack of open elements and offers the element stack's operations on it.
// Output failures do not interrupt the caller: the first one is kept, later writes are skipped,
// and commit() throws it.

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <libxml/xmlIO.h>

#include "text/output_file.hpp"
#include "reference/xmlutility_element.hpp"
#include "reference/xmlutility_handles.hpp"

namespace ades {

// True when every character of `text` may stand in an XML document.
bool isXmlText(std::string_view text) noexcept;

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
    // texts must be XML text (isXmlText); the caller checks them.
    void add(std::string_view tag, std::optional<std::string_view> text = std::nullopt);
    void addPush(std::string_view tag, const Attributes& attributes = {});
    void pop();
    void addPopPush(std::string_view tag);

    // Open elements, the root included.
    std::size_t depth() const noexcept { return open_.size(); }

    // Closes the open elements, ends the document and moves it over the destination. Throws the
    // first output failure (XmlError), if any.
    void commit();

private:
    struct OpenElement {
        std::string tag;
        Attributes attributes;
        bool startWritten = false;  // its start tag waits until it is known whether it is empty
    };
    static int writeToFile(void* file, const char* buffer, int length);

    void open(const std::string& encoding);
    void fail(const std::string& message);
    void writeStartOfParent();
    void closeTop();
    void indent(std::size_t level);
    void flush();  // hands the pending text to the output buffer

    std::filesystem::path destination_;
    std::unique_ptr<vantiro::text::OutputFile> file_;
    xml::OutputBufferPtr output_;  // the encoder of an output encoding other than UTF-8
    std::string pending_;  // text not yet handed to the output buffer
    std::vector<OpenElement> open_;
    std::exception_ptr failure_;
};

}  // namespace ades
