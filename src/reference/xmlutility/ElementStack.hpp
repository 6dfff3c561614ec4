#pragma once
// A stack of open elements for building a tree top-down: the first entry is the root, each
// later entry is a child of the one before it, and the last entry (the top) is where new
// elements go. The stack only refers to the elements; they belong to the tree under the root,
// and popping or clearing never removes anything from the tree.
//
// Every operation checks its precondition first, so a failed operation leaves the stack and
// the tree as they were.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "reference/xmlutility/xmlutility_element.hpp"

namespace ades {

class ElementStack {
public:
    // An empty stack: the first addPush creates the root.
    ElementStack() = default;
    // With a non-empty tag, a stack holding a new root element; with an empty tag, empty.
    explicit ElementStack(std::string_view tag,
                          std::optional<std::string_view> text = std::nullopt,
                          const Attributes& attrib = {});

    // A new element as the last child of the top.
    void add(std::string_view tag, std::optional<std::string_view> text = std::nullopt,
             const Attributes& attrib = {});
    // `element` as the last child of the top.
    void addElement(const Element& element);
    // The elements, in order, as the last children of the top.
    void addElementList(const std::vector<Element>& elements);
    // A new element as the last child of the top (or as the root of an empty stack), which
    // then becomes the top.
    void addPush(std::string_view tag, std::optional<std::string_view> text = std::nullopt,
                 const Attributes& attrib = {});
    // Removes the top; the root is never popped.
    void pop();
    // pop, then addPush: the new element follows the old top as its sibling and replaces it.
    void addPopPush(std::string_view tag, std::optional<std::string_view> text = std::nullopt,
                    const Attributes& attrib = {});

    // A tree over the entry at position n from the bottom (0 is the root), sharing elements.
    ElementTree copyTree(long n = 0) const;
    // The tree under the root; the stack is empty afterwards.
    ElementTree takeTreeAndClear();
    void clear() noexcept { entries_.clear(); }

    std::size_t depth() const noexcept { return entries_.size(); }
    const std::vector<Element>& entries() const noexcept { return entries_; }

    // Development aid: the description, then the tags of the entries from the root up.
    void _print(std::ostream& out, std::string_view description) const;

private:
    const Element& top() const { return entries_.back(); }
    void requireNotEmpty(const char* operation) const;
    void requirePoppable() const;

    std::vector<Element> entries_;
};

}  // namespace ades
