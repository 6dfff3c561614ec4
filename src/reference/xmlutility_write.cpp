/*
 * Serialises a whole element tree with libxml2's save API into a memory buffer, indented and in
 * the requested encoding, then writes the text to a file through OutputFile. Library errors are
 * collected into the XmlError messages.
 */
#include "reference/xmlutility_write.hpp"

#include <memory>
#include <new>
#include <system_error>

#include <libxml/xmlsave.h>

#include "text/output_file.hpp"
#include "reference/xmlutility_errors.hpp"
#include "reference/xmlutility_handles.hpp"
#include "reference/xmlutility_tree.hpp"

namespace ades {
namespace {

struct BufferDeleter {
    void operator()(xmlBuffer* buffer) const noexcept { xmlBufferFree(buffer); }
};
using BufferPtr = std::unique_ptr<xmlBuffer, BufferDeleter>;

}  // namespace

std::string toXMLString(const ElementTree& tree, const std::string& encoding) {
    const xml::DocumentView view(tree);
    const BufferPtr buffer(xmlBufferCreate());
    if (!buffer) {
        throw std::bad_alloc();
    }
    xml::ErrorCollector errors;
    const xml::ScopedGenericErrorCapture capture(errors);
    // A null context means the library does not know the encoding. XML_SAVE_FORMAT asks libxml2 to
    // indent the output.
    xmlSaveCtxt* const context =
        xmlSaveToBuffer(buffer.get(), encoding.c_str(), XML_SAVE_FORMAT);
    if (context == nullptr) {
        throw XmlError(errors.report("unknown encoding '" + encoding + "'"));
    }
    const long written = xmlSaveDoc(context, view.get());
    // The close has to happen before the buffer is read. Its result is checked too, because a
    // conversion failure can show up while flushing.
    const int closed = xmlSaveClose(context);  // flushes into the buffer
    if (written < 0 || closed < 0) {
        throw XmlError(errors.report("cannot write the XML text in encoding '" + encoding + "'"));
    }
    return std::string(xml::fromXmlChar(xmlBufferContent(buffer.get())),
                       static_cast<std::size_t>(xmlBufferLength(buffer.get())));
}

void writeXML(const ElementTree& tree, const std::filesystem::path& file,
              const std::string& encoding) {
    // The text is made before the output file is opened, so a serialisation error never creates a
    // file.
    const std::string text = toXMLString(tree, encoding);
    try {
        vantiro::text::OutputFile output(file);
        output.stream().write(text.data(), static_cast<std::streamsize>(text.size()));
        output.commit();
    } catch (const std::system_error& failure) {
        throw XmlError(failure.what());
    }
}

}  // namespace ades
