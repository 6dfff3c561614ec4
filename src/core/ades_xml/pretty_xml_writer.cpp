/*
 * Appends XML to a caller-owned string and tracks nesting in depth_. Each start() writes a tag
 * line and adds two blanks of indentation for what follows. Each end() removes them before writing
 * its closing line, so every end() must follow a matching start(). Attribute values and element
 * text go through append_xml_escaped, which may throw.
 */
#include "core/ades_xml/pretty_xml_writer.hpp"

#include "core/ades_xml/xml_escape.hpp"

namespace vantiro {

void PrettyXmlWriter::declaration() {
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

void PrettyXmlWriter::indent() {
    out_.append(2 * depth_, ' ');
}

void PrettyXmlWriter::start(std::string_view name) {
    indent();
    out_ += '<';
    out_ += name;
    out_ += ">\n";
    ++depth_;
}

void PrettyXmlWriter::start(std::string_view name, std::string_view attribute, std::string_view value) {
    indent();
    out_ += '<';
    out_ += name;
    out_ += ' ';
    out_ += attribute;
    out_ += "=\"";
    append_xml_escaped(out_, value, name, attribute);
    out_ += "\">\n";
    ++depth_;
}

void PrettyXmlWriter::end(std::string_view name) {
    // Step back out first so the closing tag lines up with its start tag: a start at 2 blanks puts
    // its children at 4, and its end tag returns to 2.
    --depth_;
    indent();
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

void PrettyXmlWriter::text_element(std::string_view name, std::string_view text) {
    indent();
    out_ += '<';
    out_ += name;
    if (text.empty()) {
        out_ += "/>\n";
        return;
    }
    out_ += '>';
    append_xml_escaped(out_, text, name);
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

}  // namespace vantiro
