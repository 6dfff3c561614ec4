/*
 * Tests ElementStack, which builds an XML tree by keeping the chain of open elements from the root
 * down. add appends a child to the deepest entry, and addPush also descends into it. pop climbs
 * one level, and addPopPush pops and then adds and pushes a sibling. The root comes from the
 * constructor or from addPush on an empty stack, and pop never removes it. Failures throw
 * AdesError or XmlError and leave stack and tree unchanged. copyTree shares elements with the
 * stack, while takeTreeAndClear hands the tree over and empties the stack.
 */
#include "reference/xmlutility/ElementStack.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "reference/AdesError.hpp"
#include "reference/xmlutility/xmlutility.hpp"

namespace ades {
namespace {

// The tree as compact text, for comparing whole shapes at once.
std::string shape(const Element& element) {
    // Attributes print in the order attributes() gives. Missing text prints as empty, and every
    // element closes with </>.
    std::string text = "<" + element.tag();
    for (const auto& [name, value] : element.attributes()) {
        text += " " + name + "=" + value;
    }
    text += ">" + element.text().value_or("");
    for (const Element& child : element.children()) {
        text += shape(child);
    }
    return text + "</>";
}

// Fails the test when the operation returns, and compares the AdesError text when it throws.
void expectFailure(const std::function<void()>& operation, const std::string& message) {
    try {
        operation();
        ADD_FAILURE() << "expected failure: " << message;
    } catch (const AdesError& error) {
        EXPECT_EQ(std::string(error.what()), message);
    }
}

TEST(ElementStack, EmptyStackAcceptsOnlyAddPush) {
    ElementStack stack;
    EXPECT_EQ(stack.depth(), 0u);
    expectFailure([&] { stack.add("a"); }, "zero ElementStack in add");
    expectFailure([&] { stack.addElement(newElement("a")); }, "zero ElementStack in addElement");
    expectFailure([&] { stack.addElementList({newElement("a")}); },
                  "zero ElementStack in addElementList");
    expectFailure([&] { stack.pop(); }, "ElemenStack is too short to pop");
    EXPECT_THROW(stack.takeTreeAndClear(), AdesError);

    // On an empty stack, addPush creates the root with the given attributes.
    stack.addPush("ades", {}, {{"version", "2017"}});
    ASSERT_EQ(stack.depth(), 1u);
    EXPECT_EQ(shape(stack.copyTree().root()), "<ades version=2017></>");
    // An empty root tag yields an empty stack.
    EXPECT_EQ(ElementStack("").depth(), 0u);
}

TEST(ElementStack, TakeTreeAndClearAtOnceGivesTheBareRoot) {
    ElementStack stack("ades", std::nullopt, {{"version", "2022"}});
    const ElementTree tree = stack.takeTreeAndClear();
    EXPECT_EQ(stack.depth(), 0u);
    EXPECT_EQ(shape(tree.root()), "<ades version=2022></>");
    // No text was given, so the root's text stays absent rather than empty.
    EXPECT_EQ(tree.root().text(), std::nullopt);
}

TEST(ElementStack, BuildsBlocksWithPushPopAndSiblings) {
    ElementStack stack("ades", std::nullopt, {{"version", "2022"}});
    stack.addPush("obsBlock");
    stack.addPush("obsContext");
    stack.addPush("observatory");
    stack.add("mpcCode", "568");
    stack.pop();
    stack.addPopPush("obsData");
    stack.addPush("optical");
    stack.addElementList(makeElementList({{"permID", "433"}, {"mode", "CCD"}}));
    stack.addElement(newElement("stn", "568"));
    stack.addPopPush("optical");
    stack.add("permID", "434");

    // The depth counts ades, obsBlock, obsData and the second optical.
    EXPECT_EQ(stack.depth(), 4u);
    EXPECT_EQ(stack.entries().back().tag(), "optical");
    EXPECT_EQ(stack.entries()[2].tag(), "obsData");
    EXPECT_EQ(shape(stack.takeTreeAndClear().root()),
              "<ades version=2022><obsBlock>"
              "<obsContext><observatory><mpcCode>568</></></>"
              "<obsData><optical><permID>433</><mode>CCD</><stn>568</></>"
              "<optical><permID>434</></></></></>");
}

TEST(ElementStack, PopNeverRemovesTheRoot) {
    ElementStack stack("ades");
    expectFailure([&] { stack.pop(); }, "ElemenStack is too short to pop");
    // addPopPush pops first, so at depth one it fails just as pop does.
    expectFailure([&] { stack.addPopPush("obsBlock"); }, "ElemenStack is too short to pop");
    EXPECT_EQ(stack.depth(), 1u);
    EXPECT_TRUE(stack.copyTree().root().children().empty());
}

TEST(ElementStack, CopyTreeSharesTheEntriesElements) {
    ElementStack stack("ades");
    stack.addPush("obsBlock");
    stack.addPush("obsContext");

    const ElementTree whole = stack.copyTree(0);
    // copyTree(n) roots the copy at entry n, counted from the root.
    const ElementTree top = stack.copyTree(2);
    EXPECT_EQ(whole.root().tag(), "ades");
    EXPECT_EQ(top.root().tag(), "obsContext");
    stack.add("observatory");
    EXPECT_EQ(top.root().children().size(), 1u) << "the copy shares the stack's elements";

    for (const long n : {3L, -1L}) {
        // An index past the deepest entry, or below zero, is refused.
        expectFailure([&] { stack.copyTree(n); }, "no such n in copyTree");
    }
}

TEST(ElementStack, FailedOperationsLeaveStackAndTreeUnchanged) {
    ElementStack stack("ades");
    stack.addPush("obsBlock");
    // An element already in the tree cannot be placed a second time.
    const Element alreadyPlaced = stack.entries().back();
    const std::string before = shape(stack.copyTree().root());

    // Tags containing a space or starting with a digit, and text with control characters, are XML
    // errors.
    EXPECT_THROW(stack.add("bad tag"), XmlError);
    EXPECT_THROW(stack.addPush("1st"), XmlError);
    EXPECT_THROW(stack.addPopPush("x", "\x01"), XmlError);
    EXPECT_THROW(stack.addElement(alreadyPlaced), AdesError);
    const Element fresh = newElement("fresh");
    // A list that names the same element twice, or one already placed, is refused whole, and none
    // of its elements is added.
    EXPECT_THROW(stack.addElementList({fresh, newElement("b"), fresh}), AdesError);
    EXPECT_THROW(stack.addElementList({newElement("c"), alreadyPlaced}), AdesError);

    EXPECT_EQ(stack.depth(), 2u);
    EXPECT_EQ(shape(stack.copyTree().root()), before);
}

TEST(ElementStack, ClearKeepsTheTree) {
    ElementStack stack("ades");
    stack.addPush("obsBlock");
    const ElementTree tree = stack.copyTree();
    // clear empties the stack, but a tree copied beforehand keeps its elements.
    stack.clear();
    EXPECT_EQ(stack.depth(), 0u);
    EXPECT_EQ(shape(tree.root()), "<ades><obsBlock></></>");
}

TEST(ElementStack, PrintShowsDescriptionAndEntries) {
    ElementStack stack("ades");
    stack.addPush("obsBlock");
    std::ostringstream out;
    stack._print(out, "after block");
    // Each entry prints on its own line, indented two spaces per level below the description.
    EXPECT_EQ(out.str(), "after block\n  ades\n    obsBlock\n");
}

}  // namespace
}  // namespace ades
