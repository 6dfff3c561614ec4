/*
 * Drives the XML-to-PSV conversion over a streamed file. processAdesElement checks the root and
 * its version, then walks the children: obsBlock goes through processObsBlock, whose obsContext
 * becomes "#" and "!" lines and whose obsData elements are collected like ades-level data
 * elements. A run of same-tag elements forms a group: its first element creates the column table
 * in headerInfo_, each element adds a row, and printDataDicts prints the pending group before the
 * next one starts and at the end.
 */
#include "reference/xmltopsv_run.hpp"

#include "reference/AdesError.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

constexpr std::size_t kElementsBetweenProgressReports = 16384;

bool contains(const ElementNameSet& names, std::string_view name) {
    return names.find(name) != names.end();
}

}  // namespace

XmlToPsvRun::XmlToPsvRun(PsvLineWriter& out, const AdesTables& tables, ConversionProgress progress)
    : out_(out),
      tables_(tables),
      progress_(std::move(progress)),
      allowedInAdes_(setFromElementDictList("ades")),
      allowedInObsBlock_(setFromElementDictList("obsBlock")),
      allowedInObsData_(setFromElementDictList("obsData")) {}

ElementNameSet XmlToPsvRun::setFromElementDictList(std::string_view element) const {
    // Each list is looked up at construction, so master tables lacking one fail before any output.
    const auto allowed = tables_.allowedElementDict.find(element);
    if (allowed == tables_.allowedElementDict.end()) {
        throw AdesError("the master tables have no entry for " + std::string(element));
    }
    return ElementNameSet(allowed->second.begin(), allowed->second.end());
}

void XmlToPsvRun::writeTrimmedLine(std::string_view line) {
    // Trailing blanks, such as a last column's padding or the space after an empty text, are
    // dropped from these lines.
    out_.writeLine(vantiro::text::trim_right(line));
}

void XmlToPsvRun::reportProgress(const XmlStreamReader& reader) {
    // The counter advances only when a callback is set; then each 16384th element reports bytes
    // read against file size.
    if (progress_ && ++elementsRead_ % kElementsBetweenProgressReports == 0) {
        progress_(reader.bytesRead(), reader.fileSize());
    }
}

void XmlToPsvRun::processAdesElement(XmlStreamReader& reader) {
    if (reader.tag() != "ades") {
        throw AdesError("Root element must be ades for PSV conversion");
    }
    const std::optional<std::string> version = reader.attribute("version");
    if (!version) {
        throw AdesError("Root element ades has no version attribute");
    }
    headerInfo_.reset();
    dataDicts_.clear();
    out_.writeLine("# version=" + *version);

    std::string previous;
    while (reader.nextChild(0)) {
        std::string name = reader.tag();
        if (!contains(allowedInAdes_, name)) {
            throw AdesError("tag " + name + " not allowend in ades");
        }
        if (name == "obsBlock") {
            printDataDicts();
            processObsBlock(reader);
        } else {
            // A data element starts a new group when its tag differs from the previous child's;
            // after an obsBlock, previous is "obsBlock", so the next data element starts afresh.
            processDataElement(name != previous, reader.expand());
            reportProgress(reader);
        }
        previous = std::move(name);
    }
    printDataDicts();
}

void XmlToPsvRun::processObsBlock(XmlStreamReader& reader) {
    // Depths count from the root at 0, so obsBlock's children sit at 2 and obsData's at 3.
    constexpr int obsBlockDepth = 1;
    while (reader.nextChild(obsBlockDepth)) {
        const std::string name = reader.tag();
        if (!contains(allowedInObsBlock_, name)) {
            throw AdesError("Cannot have tag " + name + " in obsBlock");
        }
        if (name == "obsContext") {
            processObsContext(reader.expand());
        } else if (name == "obsData") {
            processObsData(reader);
        }
    }
}

void XmlToPsvRun::processObsData(XmlStreamReader& reader) {
    constexpr int obsDataDepth = 2;
    std::string firstName;
    bool first = true;
    while (reader.nextChild(obsDataDepth)) {
        const std::string name = reader.tag();
        // The first element of an obsData is checked against the allowed list and starts a new
        // group; later ones need only match its tag.
        if (first) {
            if (!contains(allowedInObsData_, name)) {
                throw AdesError("Cannot have tag " + name + " in obsData");
            }
            firstName = name;
        } else if (name != firstName) {
            throw AdesError("Cannot mix tag " + name + " with tag " + firstName + "in obsData");
        }
        processDataElement(first, reader.expand());
        reportProgress(reader);
        first = false;
    }
}

void XmlToPsvRun::processObsContext(const xmlNode* obsContext) {
    for (const xmlNode* item = obsContext->children; item != nullptr; item = item->next) {
        if (item->type != XML_ELEMENT_NODE) {
            continue;
        }
        leadingText(item, text_);
        // A child with no text still gives "# tag", as the trailing space is trimmed.
        writeTrimmedLine("# " + qualifiedTag(item) + " " + std::string(vantiro::text::trim(text_)));
        for (const xmlNode* subItem = item->children; subItem != nullptr; subItem = subItem->next) {
            if (subItem->type != XML_ELEMENT_NODE) {
                continue;
            }
            leadingText(subItem, text_);
            writeTrimmedLine("! " + qualifiedTag(subItem) + " " + std::string(vantiro::text::trim(text_)));
        }
    }
}

void XmlToPsvRun::processDataElement(bool first, const xmlNode* element) {
    // The children with a text: a later child of the same name replaces the value of an
    // earlier one and keeps its place.
    valueCount_ = 0;
    for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) {
            continue;
        }
        leadingText(child, text_);
        const std::string_view value = vantiro::text::trim(text_);
        // Children whose text is empty after trimming get no value and no column.
        if (value.empty()) {
            continue;
        }
        const std::string name = qualifiedTag(child);
        std::size_t slot = 0;
        // Linear search over the live slots; values_ is not shrunk here, so its strings are reused
        // across elements. Children a=1, b=2, a=3 leave slots a=3, b=2 with valueCount_ 2.
        while (slot < valueCount_ && values_[slot].first != name) {
            ++slot;
        }
        if (slot == values_.size()) {
            values_.emplace_back();
        }
        if (slot == valueCount_) {
            values_[slot].first = name;
            ++valueCount_;
        }
        values_[slot].second.assign(value);
    }

    if (first) {
        // The pending group is printed before headerInfo_ is replaced, since its column ids refer
        // to the old table.
        printDataDicts();
        headerInfo_.emplace(qualifiedTag(element), tables_);
    }
    for (std::size_t i = 0; i < valueCount_; ++i) {
        const auto& [name, value] = values_[i];
        dataDicts_.addValue(headerInfo_->fitValue(name, value), value);
    }
    dataDicts_.endRow();
}

void XmlToPsvRun::printDataDicts() {
    if (dataDicts_.empty()) {
        return;
    }
    PsvColumnTable& table = *headerInfo_;
    // Every column's final width and decimal column, from all values of the group.
    dataDicts_.forEachValue([&](std::size_t column, std::string_view value) { table.settleValue(column, value); });

    writeTrimmedLine(table.headerLine());
    // cells_ is indexed by column id; each row fills its columns, prints and resets them, so
    // columns the row lacks print as blanks.
    cells_.assign(table.entryCount(), std::nullopt);
    for (std::size_t row = 0; row < dataDicts_.rowCount(); ++row) {
        dataDicts_.forEachCell(row, [&](std::size_t column, std::string_view value) { cells_[column] = value; });
        line_.clear();
        bool firstCell = true;
        for (const std::size_t column : table.columnOrder()) {
            if (!table.entry(column).used) {
                continue;
            }
            if (!firstCell) {
                line_ += '|';
            }
            firstCell = false;
            table.appendCell(line_, column, cells_[column] ? &*cells_[column] : nullptr);
        }
        writeTrimmedLine(line_);
        dataDicts_.forEachCell(row, [&](std::size_t column, std::string_view) { cells_[column].reset(); });
    }
    // Clearing marks the group as printed, so a later call prints nothing until new rows arrive.
    dataDicts_.clear();
}

}  // namespace ades
