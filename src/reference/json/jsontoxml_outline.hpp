#pragma once
// The first reading of jsontoxml: whether the JSON text can be converted as it is read, and which
// of its elements are large enough to be written member by member.
//
// It can when it is one object with one member, the root element, whose value is an object, and
// every element's object names its namespaces first, then its attributes and text, then its
// children, without a name twice: then the tree is made in the order the text is read. Anything
// else (a text after the children, a member named twice, a misplaced array or object) is
// converted whole, which gives the same result and the same errors.

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ades {

struct JsonOutline {
    // The outlines of the large child elements, by their position among the element's children
    // (every item of an array counting as one).
    std::vector<std::pair<std::size_t, std::unique_ptr<JsonOutline>>> largeChildren;
};

// Reads the JSON text of `input` (named `name` in messages) through and gives the outline of its
// root element when the text can be converted as it is read and the root element holds more than
// `largeValues` values; otherwise nothing. Throws AdesError "NAME: REASON" for a text that is no
// JSON, as jsontoxml does.
std::unique_ptr<JsonOutline> outlineJson(std::istream& input, const std::string& name, std::size_t largeValues);

// nlohmann's message without the identifier in brackets that starts it and means nothing to a
// user.
std::string withoutExceptionId(const std::string& message);

}  // namespace ades
