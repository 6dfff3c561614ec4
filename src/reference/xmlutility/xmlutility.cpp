/*
 * Reads an element's tag, text and tail as plain strings, turning an absent text or tail into the
 * empty string and trimming white space from the rest.
 */
#include "reference/xmlutility/xmlutility.hpp"

#include "text/whitespace.hpp"

namespace ades {

std::string regularizeWhiteSpace(std::optional<std::string_view> text) {
    if (!text) {
        return {};
    }
    return std::string(vantiro::text::trim(*text));
}

TagText getElementTagText(const Element& element) {
    return {element.tag(), regularizeWhiteSpace(element.text())};
}

TagTextTail getElementTagTextTail(const Element& element) {
    return {element.tag(), regularizeWhiteSpace(element.text()),
            regularizeWhiteSpace(element.tail())};
}

}  // namespace ades
