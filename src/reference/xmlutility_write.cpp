#include "reference/xmlutility_write.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <system_error>

#include <libxml/xmlsave.h>

#include "reference/xmlutility_errors.hpp"
#include "reference/xmlutility_handles.hpp"
#include "reference/xmlutility_tree.hpp"

namespace ades {
namespace {

struct BufferDeleter {
    void operator()(xmlBuffer* buffer) const noexcept { xmlBufferFree(buffer); }
};
using BufferPtr = std::unique_ptr<xmlBuffer, BufferDeleter>;

std::string failureText(const std::filesystem::path& file) {
    return "cannot write " + file.string() + ": " + std::strerror(errno);
}

}  // namespace

std::string toXMLString(const ElementTree& tree, const std::string& encoding) {
    const xml::DocumentView view(tree);
    const BufferPtr buffer(xmlBufferCreate());
    if (!buffer) {
        throw std::bad_alloc();
    }
    xml::ErrorCollector errors;
    const xml::ScopedGenericErrorCapture capture(errors);
    xmlSaveCtxt* const context =
        xmlSaveToBuffer(buffer.get(), encoding.c_str(), XML_SAVE_FORMAT);
    if (context == nullptr) {
        throw XmlError(errors.report("unknown encoding '" + encoding + "'"));
    }
    const long written = xmlSaveDoc(context, view.get());
    const int closed = xmlSaveClose(context);  // flushes into the buffer
    if (written < 0 || closed < 0) {
        throw XmlError(errors.report("cannot write the XML text in encoding '" + encoding + "'"));
    }
    return std::string(xml::fromXmlChar(xmlBufferContent(buffer.get())),
                       static_cast<std::size_t>(xmlBufferLength(buffer.get())));
}

void writeXML(const ElementTree& tree, const std::filesystem::path& file,
              const std::string& encoding) {
    const std::string text = toXMLString(tree, encoding);
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream output(partial, std::ios::binary | std::ios::trunc);
        if (!output || !output.write(text.data(), static_cast<std::streamsize>(text.size())) ||
            !output.flush()) {
            const std::string message = failureText(partial);
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw XmlError(message);
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        const std::string message = "cannot write " + file.string() + ": " + error.message();
        std::filesystem::remove(partial, error);
        throw XmlError(message);
    }
}

}  // namespace ades
