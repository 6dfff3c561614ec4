#pragma once
// The XML text libxml2's own serialiser writes for a tree: the independent measure the
// toolkit's XML writer is held to.

#include <memory>
#include <stdexcept>
#include <string>

#include <libxml/xmlsave.h>

#include "reference/xmlutility/xmlutility_tree.hpp"

namespace ades::testing {

inline std::string librarySerialisation(const ElementTree& tree, const std::string& encoding) {
    const xml::DocumentView view(tree);
    const std::unique_ptr<xmlBuffer, void (*)(xmlBuffer*)> buffer(xmlBufferCreate(), xmlBufferFree);
    xmlSaveCtxt* const context = xmlSaveToBuffer(buffer.get(), encoding.c_str(), XML_SAVE_FORMAT);
    if (context == nullptr) {
        throw std::runtime_error("libxml2 cannot write " + encoding);
    }
    const long written = xmlSaveDoc(context, view.get());
    if (xmlSaveClose(context) < 0 || written < 0) {
        throw std::runtime_error("libxml2 could not serialise the tree");
    }
    return std::string(xml::fromXmlChar(xmlBufferContent(buffer.get())),
                       static_cast<std::size_t>(xmlBufferLength(buffer.get())));
}

}  // namespace ades::testing
