/*
 * Turns parser events into PSV lines by keeping a stack with one Region per open element, so each
 * start tag is judged by the region of its parent. The leading text of a context item or a value
 * goes into a character sink until its first child starts or it ends, and is then written as a "#"
 * or "!" line or kept as a value. Each data element's values are fitted into the group's column
 * table and stored in the group. The group is printed when the next group starts, when an obsBlock
 * starts, or when the root ends.
 */
#include "reference/xmltopsv/xmltopsv_run.hpp"

#include <limits>
#include <stdexcept>

#include "reference/AdesError.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

// Marks a column that no data element of the group has used yet.
constexpr std::size_t kNoElement = std::numeric_limits<std::size_t>::max();

bool contains(const ElementNameSet& names, std::string_view name) {
    return names.find(name) != names.end();
}

}  // namespace

// The three allowed-child sets are built once here, so each start tag checks a set instead of the
// master tables.
XmlToPsvRun::XmlToPsvRun(PsvLineWriter& out, const AdesTables& tables)
    : out_(out),
      tables_(tables),
      allowedInAdes_(setFromElementDictList("ades")),
      allowedInObsBlock_(setFromElementDictList("obsBlock")),
      allowedInObsData_(setFromElementDictList("obsData")) {}

ElementNameSet XmlToPsvRun::setFromElementDictList(std::string_view element) const {
    const auto allowed = tables_.allowedElementDict.find(element);
    if (allowed == tables_.allowedElementDict.end()) {
        throw AdesError("the master tables have no entry for " + std::string(element));
    }
    return ElementNameSet(allowed->second.begin(), allowed->second.end());
}

// Lines are made of trimmed texts and padding, so only padding blanks can trail.
void XmlToPsvRun::writeTrimmedLine(std::string_view line) {
    // Example: "a|b  " has its last non-blank at index 2 and is written as "a|b"; an all-blank
    // line has none and is written empty.
    const std::size_t last = line.find_last_not_of(' ');
    out_.writeLine(line.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

// ---- events

void XmlToPsvRun::startElement(std::string_view tag, bool interned, const XmlAttributes& attributes) {
    // The leading text of the element being read ends where its first child starts.
    endCapture();
    // Each start pushes exactly one region, so the stack depth always matches the number of open
    // elements.
    regions_.push_back(regionOfChild(tag, interned, attributes));
}

void XmlToPsvRun::endElement() {
    endCapture();
    // endCapture ran before the pop, so any captured text was finished while its own element was
    // still the back.
    const Region region = regions_.back();
    regions_.pop_back();
    switch (region) {
    case Region::dataElement:
        endDataElement();
        break;
    case Region::ades:
        printDataDicts();
        break;
    default:
        break;
    }
}

XmlToPsvRun::Region XmlToPsvRun::regionOfChild(std::string_view tag, bool interned,
                                               const XmlAttributes& attributes) {
    // An empty stack means this is the root element.
    if (regions_.empty()) {
        processAdesElement(tag, attributes);
        return Region::ades;
    }
    switch (regions_.back()) {
    case Region::ades:
        return processAdesChild(tag);
    case Region::obsBlock:
        return processObsBlockChild(tag);
    case Region::obsContext:
        // A context item's leading text is written when its first child starts, so its "#" line
        // comes before the "!" lines of its sub-items.
        capturedName_.assign(tag);
        beginCapture(capturedText_);
        return Region::contextItem;
    case Region::contextItem:
        capturedName_.assign(tag);
        beginCapture(capturedText_);
        return Region::contextSubItem;
    case Region::obsData:
        return processObsDataChild(tag);
    case Region::dataElement:
        beginValue(tag, interned);
        return Region::dataValue;
    default:
        return Region::passedOver;
    }
}

// ---- the document's structure

void XmlToPsvRun::processAdesElement(std::string_view tag, const XmlAttributes& attributes) {
    if (tag != "ades") {
        throw AdesError("Root element must be ades for PSV conversion");
    }
    const std::optional<std::string> version = attributes.value("version");
    if (!version) {
        throw AdesError("Root element ades has no version attribute");
    }
    // A new root drops any table and group left over from an earlier document.
    headerInfo_.reset();
    dataDicts_.clear();
    writeTrimmedLine("# version=" + *version);
}

XmlToPsvRun::Region XmlToPsvRun::processAdesChild(std::string_view tag) {
    if (!contains(allowedInAdes_, tag)) {
        throw AdesError("tag " + std::string(tag) + " not allowend in ades");
    }
    // Example: two "optical" children in a row share one group; an obsBlock between them sets the
    // previous child to "obsBlock", so the next "optical" starts a new group.
    const bool startsGroup = tag != previousAdesChild_;
    previousAdesChild_.assign(tag);
    if (tag == "obsBlock") {
        // The group of root-level elements is printed before the block's context lines.
        printDataDicts();
        return Region::obsBlock;
    }
    processDataElement(startsGroup, tag);
    return Region::dataElement;
}

XmlToPsvRun::Region XmlToPsvRun::processObsBlockChild(std::string_view tag) {
    if (!contains(allowedInObsBlock_, tag)) {
        throw AdesError("Cannot have tag " + std::string(tag) + " in obsBlock");
    }
    if (tag == "obsContext") {
        return Region::obsContext;
    }
    if (tag == "obsData") {
        // Clearing lets the first child of each obsData choose the table for that block's group.
        firstObsDataChild_.clear();
        return Region::obsData;
    }
    return Region::passedOver;
}

XmlToPsvRun::Region XmlToPsvRun::processObsDataChild(std::string_view tag) {
    // Only the first child is checked against the allowed set; later ones must carry the same tag.
    const bool first = firstObsDataChild_.empty();
    if (first) {
        if (!contains(allowedInObsData_, tag)) {
            throw AdesError("Cannot have tag " + std::string(tag) + " in obsData");
        }
        firstObsDataChild_.assign(tag);
    } else if (tag != firstObsDataChild_) {
        throw AdesError("Cannot mix tag " + std::string(tag) + " with tag " + firstObsDataChild_ + "in obsData");
    }
    processDataElement(first, tag);
    return Region::dataElement;
}

// ---- context lines

void XmlToPsvRun::beginCapture(std::string& buffer) {
    buffer.clear();
    setCharacterSink(&buffer);
}

void XmlToPsvRun::endCapture() {
    // Without a sink the text went to characters(), which this run does not override, so there is
    // nothing to finish.
    if (characterSink() == nullptr) {
        return;
    }
    setCharacterSink(nullptr);
    // Called before the push in startElement and before the pop in endElement, so the back is the
    // element whose text was captured.
    switch (regions_.empty() ? Region::passedOver : regions_.back()) {
    case Region::contextItem:
        writeContextLine("# ");
        break;
    case Region::contextSubItem:
        writeContextLine("! ");
        break;
    case Region::dataValue:
        keepValue();
        break;
    default:
        break;
    }
}

void XmlToPsvRun::writeContextLine(std::string_view marker) {
    line_.assign(marker).append(capturedName_).append(" ").append(vantiro::text::trim(capturedText_));
    writeTrimmedLine(line_);
}

// ---- data elements

void XmlToPsvRun::processDataElement(bool first, std::string_view tag) {
    // The first element of a group prints the previous group, then builds a new table and sizes
    // the per-column vectors to its entries.
    if (first) {
        printDataDicts();
        headerInfo_.emplace(tag, tables_);
        elementOfColumn_.assign(headerInfo_->entryCount(), kNoElement);
        slotOfColumn_.assign(headerInfo_->entryCount(), 0);
        columnAtPosition_.clear();
    }
    // A fresh element number makes every earlier mark in elementOfColumn_ stale without clearing
    // the vector.
    ++elementNumber_;
    valueCount_ = 0;
    childCount_ = 0;
}

std::optional<std::size_t> XmlToPsvRun::columnOf(std::string_view name, bool interned, std::size_t position) {
    if (!interned) {
        return headerInfo_->find(name);
    }
    // Interned tags keep one address per name, so comparing pointers at the same child position
    // replaces a lookup; a name without a column is looked up again each time.
    if (position >= columnAtPosition_.size()) {
        columnAtPosition_.resize(position + 1, {nullptr, std::nullopt});
    }
    auto& [cachedName, cachedColumn] = columnAtPosition_[position];
    if (cachedName != name.data() || !cachedColumn) {
        cachedName = name.data();
        cachedColumn = headerInfo_->find(name);
    }
    return cachedColumn;
}

void XmlToPsvRun::beginValue(std::string_view tag, bool interned) {
    // Slots are reused across elements and grow only when an element has more values than any
    // before it.
    if (valueCount_ == values_.size()) {
        values_.emplace_back();
    }
    Value& value = values_[valueCount_];
    value.column = columnOf(tag, interned, childCount_++);
    if (!value.column) {
        value.name.assign(tag);
    }
    beginCapture(value.text);
}

// The value just read, when its trimmed text is not empty: a new value of the element, or the
// new text of an earlier value of the same name, which keeps its place.
void XmlToPsvRun::keepValue() {
    Value& value = values_[valueCount_];
    const std::string_view trimmed = vantiro::text::trim(value.text);
    // An empty value takes no slot; valueCount_ stays, so the next value reuses this slot.
    if (trimmed.empty()) {
        return;
    }
    if (trimmed.size() != value.text.size()) {
        value.text = std::string(trimmed);
    }
    std::optional<std::size_t> earlier;
    if (value.column) {
        const std::size_t column = *value.column;
        // Example: ra 1, dec 2, ra 3 keeps two slots, ra holding 3 and dec holding 2, in the order
        // first seen.
        if (elementOfColumn_[column] == elementNumber_) {
            earlier = slotOfColumn_[column];
        } else {
            elementOfColumn_[column] = elementNumber_;
            slotOfColumn_[column] = valueCount_;
        }
    } else {
        // Names without a column are matched by a linear search over this element's earlier slots.
        for (std::size_t slot = 0; slot < valueCount_ && !earlier; ++slot) {
            if (!values_[slot].column && values_[slot].name == value.name) {
                earlier = slot;
            }
        }
    }
    if (earlier) {
        // The swap puts the new text in the earlier slot; this slot's text is cleared by the next
        // beginCapture.
        values_[*earlier].text.swap(value.text);
    } else {
        ++valueCount_;
    }
}

void XmlToPsvRun::endDataElement() {
    PsvColumnTable& table = *headerInfo_;
    for (std::size_t slot = 0; slot < valueCount_; ++slot) {
        const Value& value = values_[slot];
        const ValueShape shape = shapeOf(value.text);
        std::size_t column = 0;
        if (value.column) {
            column = *value.column;
            table.fitValue(column, value.text, shape);
        } else {
            column = table.addUnknownColumn(value.name, value.text, shape);
            // Both per-column vectors gain an entry with each added column, so they keep pace with
            // the table's entries.
            elementOfColumn_.push_back(kNoElement);
            slotOfColumn_.push_back(0);
        }
        dataDicts_.addValue(column, value.text);
    }
    dataDicts_.endRow();
}

void XmlToPsvRun::printDataDicts() {
    // Also returns when no table exists yet, as processDataElement calls this before its first
    // emplace.
    if (dataDicts_.empty()) {
        return;
    }
    PsvColumnTable& table = *headerInfo_;
    // Every column's final width and decimal column, from all values of the group.
    table.settle();
    writeTrimmedLine(table.headerLine());
    const std::vector<std::size_t> usedColumns = table.usedColumns();
    // Filled per row from its cells and cleared after it, so a column missing from a row finds
    // null and gets a blank cell.
    cellOfColumn_.assign(table.entryCount(), nullptr);
    dataDicts_.forEachRow([&](const std::vector<GroupCell>& cells) {
        for (const GroupCell& cell : cells) {
            cellOfColumn_[cell.column] = &cell.value;
        }
        line_.clear();
        for (const std::size_t column : usedColumns) {
            // A bar goes before every column but the first.
            if (column != usedColumns.front()) {
                line_ += '|';
            }
            if (const std::string_view* value = cellOfColumn_[column]) {
                table.appendCell(line_, column, *value, shapeOf(*value));
            } else {
                table.appendBlankCell(line_, column);
            }
        }
        writeTrimmedLine(line_);
        for (const GroupCell& cell : cells) {
            // Reset so that the next row does not show this row's values.
            cellOfColumn_[cell.column] = nullptr;
        }
    });
    dataDicts_.clear();
}

}  // namespace ades
