/*
 * Builds a tree from the root down through a stack of open elements. Each method checks its
 * precondition before it touches the tree: a non-empty stack, at least two entries, a valid index,
 * or appendable elements. Work that can still throw, such as allocation, is also done before the
 * tree changes. So a failure leaves both the stack and the tree as they were.
 */
#include "reference/xmlutility/ElementStack.hpp"

#include <string>
#include <unordered_set>

#include "reference/AdesError.hpp"
#include "reference/xmlutility/xmlutility_build.hpp"

namespace ades {

ElementStack::ElementStack(std::string_view tag, std::optional<std::string_view> text,
                           const Attributes& attrib) {
    // An empty tag leaves the stack empty, so the first addPush makes the root.
    if (!tag.empty()) {
        entries_.push_back(newElement(tag, text, attrib));
    }
}

void ElementStack::requireNotEmpty(const char* operation) const {
    if (entries_.empty()) {
        throw AdesError(std::string("zero ElementStack in ") + operation);
    }
}

void ElementStack::requirePoppable() const {
    // Two entries are needed: the root is never popped, and addPopPush appends to the entry below
    // the top.
    if (entries_.size() < 2) {
        throw AdesError("ElemenStack is too short to pop");
    }
}

void ElementStack::add(std::string_view tag, std::optional<std::string_view> text,
                       const Attributes& attrib) {
    requireNotEmpty("add");
    top().append(newElement(tag, text, attrib));
}

void ElementStack::addElement(const Element& element) {
    requireNotEmpty("addElement");
    top().append(element);
}

void ElementStack::addElementList(const std::vector<Element>& elements) {
    requireNotEmpty("addElementList");
    // Every element is checked before any is appended. Duplicates within the list need their own
    // test, because each copy passes checkAppendable on its own, but the second append would throw
    // after the first had already changed the tree.
    std::unordered_set<const xmlNode*> seen;
    for (const Element& element : elements) {
        top().checkAppendable(element);
        if (!seen.insert(element.node()).second) {
            throw AdesError("element " + element.tag() + " appears twice in the list");
        }
    }
    for (const Element& element : elements) {
        top().append(element);
    }
}

void ElementStack::addPush(std::string_view tag, std::optional<std::string_view> text,
                           const Attributes& attrib) {
    Element element = newElement(tag, text, attrib);
    // Reserving first means the push_back below cannot fail for lack of memory after the element
    // is already in the tree.
    entries_.reserve(entries_.size() + 1);
    if (!entries_.empty()) {
        top().append(element);
    }
    entries_.push_back(std::move(element));
}

void ElementStack::pop() {
    requirePoppable();
    entries_.pop_back();
}

void ElementStack::addPopPush(std::string_view tag, std::optional<std::string_view> text,
                              const Attributes& attrib) {
    requirePoppable();
    Element element = newElement(tag, text, attrib);
    // The entry at size-2 is the old top's parent, so the new element becomes the old top's next
    // sibling and then takes its place on the stack.
    entries_[entries_.size() - 2].append(element);
    entries_.back() = std::move(element);
}

ElementTree ElementStack::copyTree(long n) const {
    // With depth 3, only n of 0, 1 or 2 is accepted.
    if (n < 0 || static_cast<std::size_t>(n) >= entries_.size()) {
        throw AdesError("no such n in copyTree");
    }
    return makeTree(entries_[static_cast<std::size_t>(n)]);
}

ElementTree ElementStack::takeTreeAndClear() {
    requireNotEmpty("takeTreeAndClear");
    // The tree's root handle keeps the elements alive after the stack lets go of its entries.
    ElementTree tree = makeTree(entries_.front());
    entries_.clear();
    return tree;
}

void ElementStack::_print(std::ostream& out, std::string_view description) const {
    out << description << '\n';
    std::string indent = "  ";
    for (const Element& entry : entries_) {
        out << indent << entry.tag() << '\n';
        // Each level is indented two more spaces, so the root is at two spaces and its child at
        // four.
        indent += "  ";
    }
}

}  // namespace ades
