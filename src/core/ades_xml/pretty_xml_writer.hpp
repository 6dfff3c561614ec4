#pragma once
// Writes XML into a string in one fixed layout: an element per line, two blanks of indentation per
// level, text-only elements on one line, empty elements as "<name/>", LF after every line.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantiro {

class PrettyXmlWriter {
public:
    explicit PrettyXmlWriter(std::string& out) noexcept : out_(out) {}

    void declaration();
    // A start tag on its own line; its children follow until end().
    void start(std::string_view name);
    void start(std::string_view name, std::string_view attribute, std::string_view value);
    void end(std::string_view name);
    // An element holding only `text`, or an empty element when the text is empty.
    void text_element(std::string_view name, std::string_view text);

private:
    void indent();

    std::string& out_;
    std::size_t depth_ = 0;
};

}  // namespace vantiro
