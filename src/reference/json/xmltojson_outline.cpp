/*
 * Outlines the large elements of an XML document in one pass over reader events. Outliner keeps a
 * stack of OpenElement. element() pushes an entry and records the child's name group in its
 * parent. endElement() pops it, adds its descendants to the parent, and attaches its outline only
 * when it is large. characterData() notes whether an element has text other than white space and
 * counts entity expansions. finish() must come after the whole reading.
 */
#include "reference/json/xmltojson_outline.hpp"

#include <cstdint>
#include <optional>
#include <unordered_map>

#include <libxml/entities.h>

#include "reference/json/jsonmapping.hpp"
#include "reference/xmlutility/xmlutility_read.hpp"
#include "reference/xmlutility/xmlutility_tree.hpp"

namespace ades {
namespace {

// An element being read: its outline so far.
struct OpenElement {
    std::unique_ptr<XmlOutline> outline = std::make_unique<XmlOutline>();
    // Maps a child's prefixed name to its index in outline->groups.
    std::unordered_map<std::string, std::size_t> groupOf;
    std::size_t children = 0;
    // Counts every element below this one, at any depth.
    std::size_t descendants = 0;
    bool nonSpaceText = false;
};

class Outliner {
public:
    Outliner(const std::string& name, std::size_t textSize, std::size_t largeDescendants)
        : name_(name), entityLimit_(xml::entityExpansionLimit(textSize)), largeDescendants_(largeDescendants) {}

    void element(const xmlNode* node, bool empty) {
        if (!open_.empty()) {
            OpenElement& parent = open_.back();
            const std::string name = xml::prefixedName(node->name, node->ns);
            // Children a, b, a give groups [a:2, b:1] and groupOf {a:0, b:1}: the first occurrence
            // fixes the order.
            const auto [group, added] = parent.groupOf.try_emplace(name, parent.outline->groups.size());
            if (added) parent.outline->groups.push_back({name, 0});
            ++parent.outline->groups[group->second].count;
            ++parent.children;
        }
        open_.emplace_back();
        // An empty element has no END_ELEMENT event, so it is closed right away.
        if (empty) endElement();
    }

    void endElement() {
        OpenElement done = std::move(open_.back());
        open_.pop_back();
        // Text matters only beside child elements. An element without children keeps keepsText
        // false.
        done.outline->keepsText = done.nonSpaceText && done.children > 0;
        const bool large = done.descendants > largeDescendants_;
        if (open_.empty()) {
            if (large) root_ = std::move(done.outline);
            return;
        }
        OpenElement& parent = open_.back();
        // A child with 3 descendants adds 4: itself and those 3.
        parent.descendants += 1 + done.descendants;
        // The child's own position is parent.children - 1, because children was incremented when
        // the child opened. Large children are appended in document order, so their positions
        // ascend.
        if (large) parent.outline->largeChildren.emplace_back(parent.children - 1, std::move(done.outline));
    }

    void characterData(const xmlNode* node) {
        if (node->type == XML_ENTITY_REF_NODE) countEntity(node);
        // Text outside the root is ignored. Once non-space text is found, further text needs no
        // check.
        if (open_.empty() || open_.back().nonSpaceText) return;
        std::string text;
        bool found = false;
        xml::appendCharacterData(text, found, node);
        open_.back().nonSpaceText = !isOnlyXmlSpace(text);
    }

    std::unique_ptr<XmlOutline> finish() {
        // This is raised only here, so that a well-formedness error thrown while reading comes
        // first.
        if (entityError_) throw *entityError_;
        return std::move(root_);
    }

private:
    // The entities named in the content may expand it only so far; the error waits for the end
    // of the reading, as a problem of well-formedness later in the file comes first.
    void countEntity(const xmlNode* node) {
        const xmlEntity* entity = xmlGetDocEntity(node->doc, node->name);
        // Only internal general entities with a positive length count toward the expansion.
        if (entity == nullptr || entity->etype != XML_INTERNAL_GENERAL_ENTITY || entity->length <= 0) return;
        entityExpansion_ += static_cast<std::uintmax_t>(entity->length);
        // Only the first overflow is recorded, with its line.
        if (entityExpansion_ > entityLimit_ && !entityError_) {
            entityError_ = xml::entityExpansionError(name_, xmlGetLineNo(node));
        }
    }

    const std::string& name_;
    const std::uintmax_t entityLimit_;
    const std::size_t largeDescendants_;
    std::vector<OpenElement> open_;
    std::unique_ptr<XmlOutline> root_;
    std::uintmax_t entityExpansion_ = 0;
    std::optional<XmlError> entityError_;
};

}  // namespace

std::unique_ptr<XmlOutline> outlineXml(DecodedXmlReader& reader, const std::string& name, std::size_t textSize,
                                       std::size_t largeDescendants) {
    Outliner outliner(name, textSize, largeDescendants);
    while (reader.read()) {
        switch (reader.nodeType()) {
            case XML_READER_TYPE_ELEMENT:
                outliner.element(reader.node(), reader.isEmptyElement());
                break;
            case XML_READER_TYPE_END_ELEMENT:
                outliner.endElement();
                break;
            case XML_READER_TYPE_TEXT:
            case XML_READER_TYPE_CDATA:
            case XML_READER_TYPE_ENTITY_REFERENCE:
            case XML_READER_TYPE_WHITESPACE:
            case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
                outliner.characterData(reader.node());
                break;
            default:
                break;
        }
    }
    return outliner.finish();
}

}  // namespace ades
