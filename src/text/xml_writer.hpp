#pragma once
// Writes XML text element by element, in one layout: the XML declaration on a line of its own,
// one element per line, two blanks of indentation per level (at most 30 levels deep), an element
// without content as "<name/>", and no white space added inside an element that holds text
// (its children follow the text as they come). The text goes to a sink in pieces that end at
// element boundaries, so that memory stays small however large the document.
//
// The writer escapes texts and attribute values; names and characters are the caller's to
// check (is_xml_text), as they are checked once where they are made rather than per element,
// except for the text of checked_element, checked as it is escaped.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/xml_escape.hpp"

namespace vantiro::text {

class XmlWriter {
public:
    // Receives the text written, in pieces. A sink that cannot write throws, or keeps the
    // failure to itself.
    using Sink = std::function<void(std::string_view)>;

    explicit XmlWriter(Sink sink);
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    // <?xml version="1.0" encoding="ENCODING"?> and a line end; `encoding` exactly as given.
    void declaration(std::string_view encoding);

    // Opens an element as the last child of the innermost open one, or at the top level.
    // `mixed`: its content is written as it comes, without added line ends or indentation, as
    // for an element with text (which text() makes of an element with no children yet).
    void start(std::string_view name, bool mixed = false);
    // An attribute of the element just started, its value escaped. Only before any content.
    void attribute(std::string_view name, std::string_view value);
    // Markup that stands in the start tag after a blank ("xmlns:p='uri'"), written as it is.
    void attribute_markup(std::string_view markup);
    // Character data of the innermost element, escaped. Even an empty text is content: the
    // element is then written with an end tag rather than as "<name/>".
    void text(std::string_view text);
    // Markup that stands where a child element could (a comment, a processing instruction),
    // written as it is and placed as a child element would be.
    void markup(std::string_view markup);
    // Markup inside the text of the innermost element (an entity reference), written as it is.
    void inline_markup(std::string_view markup);
    // Closes the innermost open element.
    void end();
    // An element holding only `text`: the same as start, text (unless empty) and end.
    void element(std::string_view name, std::string_view text = {});
    // element() for a text that may hold what XML cannot carry: then nothing is written, and the
    // text's first fault is given.
    std::optional<XmlTextFault> checked_element(std::string_view name, std::string_view text);

    // Closes every open element and hands all text written to the sink.
    void finish();
    // Hands the text written so far to the sink.
    void flush();

    // Open elements, the outermost first.
    std::size_t depth() const noexcept { return open_.size(); }
    std::string_view open_name(std::size_t level) const { return open_.at(level).name; }

private:
    struct OpenElement {
        std::string name;
        bool start_tag_open;   // the start tag still lacks its ">" (no content yet)
        bool indent_children;  // children go on lines of their own
    };

    void close_start_tag(OpenElement& element);
    // Prepares the place of a new child: ends the parent's start tag and indents the line.
    // Gives whether the child stands on a line of its own.
    bool open_child_place();
    void end_child_place(bool own_line);
    void indent(std::size_t level);
    // An element without children, its text appended by `append_text`; not flushed yet.
    template <typename AppendText>
    void write_leaf(std::string_view name, std::string_view text, AppendText append_text);
    void flush_if_full();

    Sink sink_;
    std::vector<OpenElement> open_;
    std::string pending_;  // text not yet handed to the sink
};

}  // namespace vantiro::text
