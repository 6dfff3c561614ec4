/*
 * Builds XML text in a pending string and hands it to the sink once it reaches 64 KiB. The size is
 * checked only after end(), element() or checked_element(), so each piece ends after a complete
 * element. A stack of OpenElement records, innermost last, holds each open element's name, whether
 * its start tag still lacks ">", and whether its children go on indented lines of their own.
 * open_child_place and end_child_place read the innermost record to place each new child. Text or
 * inline markup written while a start tag is still open switches that element to unindented
 * content. finish() closes what is still open, then flushes.
 */
#include "text/xml_writer.hpp"

#include <algorithm>
#include <utility>

#include "text/xml_escape.hpp"

namespace vantiro::text {
namespace {

// 65536 bytes. A flush happens only after a whole element, so pending_ can pass this size by up to
// one element's length.
constexpr std::size_t kFlushSize = std::size_t{1} << 16;
// Deeper levels keep the indentation of this one.
constexpr std::size_t kDeepestIndentedLevel = 30;
// 60 blanks: two for each of the 30 indented levels, a tie the static_assert below enforces.
constexpr std::string_view kIndentation = "                                                            ";
static_assert(kIndentation.size() == 2 * kDeepestIndentedLevel);

}  // namespace

// The extra 4096 bytes of reserve let an element that crosses kFlushSize be appended without
// regrowing the buffer, as long as it overshoots by no more than that.
XmlWriter::XmlWriter(Sink sink) : sink_(std::move(sink)) { pending_.reserve(kFlushSize + 4096); }

void XmlWriter::declaration(std::string_view encoding) {
    pending_ += "<?xml version=\"1.0\" encoding=\"";
    pending_ += encoding;
    pending_ += "\"?>\n";
}

// Level 3 gives 6 blanks. Level 40 is capped by min at 30 and gives the full 60.
void XmlWriter::indent(std::size_t level) {
    pending_ += kIndentation.substr(0, 2 * std::min(level, kDeepestIndentedLevel));
}

// The line end after ">" starts the line that the first child's indentation goes on. Once the
// start tag is closed, further calls do nothing, so every caller may call it freely.
void XmlWriter::close_start_tag(OpenElement& element) {
    if (element.start_tag_open) {
        pending_ += element.indent_children ? ">\n" : ">";
        element.start_tag_open = false;
    }
}

// A child of an element at depth d (open_.size() == d) is indented d levels. For example, a child
// of the root gets 2 blanks. At top level there is no indentation, but the result is true, so each
// top-level item still gets its line end. Inside an unindented parent nothing is added and the
// result is false.
bool XmlWriter::open_child_place() {
    if (open_.empty()) {
        return true;
    }
    OpenElement& parent = open_.back();
    close_start_tag(parent);
    if (parent.indent_children) {
        indent(open_.size());
    }
    return parent.indent_children;
}

void XmlWriter::end_child_place(bool own_line) {
    if (own_line) {
        pending_ += '\n';
    }
}

// indent_children holds only when the element itself stands on its own line and is not mixed. An
// element placed inline inside text therefore lays out its own children inline too. The ">" is
// deferred so that attributes can still follow and end() can still write "/>".
void XmlWriter::start(std::string_view name, bool mixed) {
    const bool own_line = open_child_place();
    pending_ += '<';
    pending_ += name;
    open_.push_back({std::string(name), true, own_line && !mixed});
}

// Appends straight after the name or the previous attribute. This relies on the start tag still
// lacking its ">".
void XmlWriter::attribute(std::string_view name, std::string_view value) {
    pending_ += ' ';
    pending_ += name;
    pending_ += "=\"";
    append_xml_attribute(pending_, value);
    pending_ += '"';
}

void XmlWriter::attribute_markup(std::string_view markup) {
    pending_ += ' ';
    pending_ += markup;
}

// Needs an open element. Clearing indent_children before close_start_tag writes ">" without a line
// end, and keeps later children and the end tag unindented. If the start tag was already closed by
// an earlier child, the layout stays as it was, and the text follows that child's line end.
void XmlWriter::text(std::string_view text) {
    OpenElement& element = open_.back();
    if (element.start_tag_open) {
        element.indent_children = false;
        close_start_tag(element);
    }
    append_xml_text(pending_, text);
}

void XmlWriter::inline_markup(std::string_view markup) {
    OpenElement& element = open_.back();
    if (element.start_tag_open) {
        element.indent_children = false;
        close_start_tag(element);
    }
    pending_ += markup;
}

// No size check here, so markup is flushed with the next end() or element().
void XmlWriter::markup(std::string_view markup) {
    const bool own_line = open_child_place();
    pending_ += markup;
    end_child_place(own_line);
}

// The record is moved out before pop_back so its name is still there for the end tag. For example,
// start("a") followed directly by end() gives "<a/>".
void XmlWriter::end() {
    const OpenElement element = std::move(open_.back());
    open_.pop_back();
    if (element.start_tag_open) {
        pending_ += "/>";
    } else {
        if (element.indent_children) {
            // After the pop, open_.size() is the element's own depth, so the end tag lines up with
            // its start tag.
            indent(open_.size());
        }
        pending_ += "</";
        pending_ += element.name;
        pending_ += '>';
    }
    // This matches the own_line its start() received. The parent's start tag was closed when this
    // child began, so text() can no longer have changed the parent's indent_children.
    end_child_place(open_.empty() || open_.back().indent_children);
    flush_if_full();
}

// An empty `text` gives "<name/>", unlike text(""), which forces an end tag.
template <typename AppendText>
void XmlWriter::write_leaf(std::string_view name, std::string_view text, AppendText append_text) {
    const bool own_line = open_child_place();
    pending_ += '<';
    pending_ += name;
    if (text.empty()) {
        pending_ += "/>";
    } else {
        pending_ += '>';
        append_text(text);
        pending_ += "</";
        pending_ += name;
        pending_ += '>';
    }
    end_child_place(own_line);
}

void XmlWriter::element(std::string_view name, std::string_view text) {
    write_leaf(name, text, [this](std::string_view content) { append_xml_text(pending_, content); });
    flush_if_full();
}

std::optional<XmlTextFault> XmlWriter::checked_element(std::string_view name, std::string_view text) {
    // write_leaf never flushes, so everything this call appends, including the parent's ">" and
    // the indentation from open_child_place, lies after `written` and can be cut off.
    const std::size_t written = pending_.size();
    const bool parent_tag_open = !open_.empty() && open_.back().start_tag_open;
    std::optional<XmlTextFault> fault;
    write_leaf(name, text, [&](std::string_view content) { fault = append_checked_xml_text(pending_, content); });
    if (fault) {
        pending_.resize(written);
        // Cutting back removed the parent's ">", so its start tag is marked open again. A later
        // child or end() then writes it anew. The parent's indent_children was not changed by
        // close_start_tag, so the layout stays the same.
        if (parent_tag_open) open_.back().start_tag_open = true;
        return fault;
    }
    flush_if_full();
    return std::nullopt;
}

void XmlWriter::flush_if_full() {
    if (pending_.size() >= kFlushSize) {
        flush();
    }
}

// An empty buffer is never handed to the sink. If the sink throws, the clear is skipped and the
// text stays pending.
void XmlWriter::flush() {
    if (!pending_.empty()) {
        sink_(pending_);
        pending_.clear();
    }
}

// Elements close innermost first, and each end() may already flush. The last flush hands over
// whatever remains.
void XmlWriter::finish() {
    while (!open_.empty()) {
        end();
    }
    flush();
}

}  // namespace vantiro::text
