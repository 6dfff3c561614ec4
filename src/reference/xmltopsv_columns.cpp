/*
 * Builds and keeps the column table of one PSV group. The constructor seeds entries from the
 * element type's PSV format list and puts the type's other allowed children before the last
 * column. fitValue adds unknown names the same way and widens columns value by value. settleValue
 * re-lays "D" columns once all values are fitted, and headerLine and appendCell print the used
 * columns. Ids index entries_ and stay fixed; order_ holds the printed sequence and headerDict_
 * maps names to ids.
 */
#include "reference/xmltopsv_columns.hpp"

#include <algorithm>

#include "reference/AdesError.hpp"
#include "reference/adesutility_padding.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

int characterCount(std::string_view text) {
    return static_cast<int>(vantiro::text::length(text));
}

// The 1-based character position of the first "." in `value`, or 0 when there is none.
int firstPointPosition(std::string_view value) {
    const std::size_t point = value.find('.');
    // For "12.5" the point follows two characters, giving 3; a leading point gives 1, so 0 is free
    // to mean no point.
    return point == std::string_view::npos ? 0 : characterCount(value.substr(0, point)) + 1;
}

}  // namespace

PsvColumnTable::PsvColumnTable(std::string_view elementType, const AdesTables& tables) {
    const auto format = tables.psvFormatDict.find(elementType);
    if (format == tables.psvFormatDict.end()) {
        throw AdesError("no PSV column layout for element " + std::string(elementType));
    }
    for (const PsvColumn& column : format->second) {
        // Format-list columns start unused and flagged fromPsvList; a listed width of 3 for a
        // 7-character name becomes 7.
        PsvColumnEntry entry{column.name, std::max(column.width, characterCount(column.name)),
                             column.justification, column.decimal, false, true};
        headerDict_.emplace(entry.name, entries_.size());
        order_.push_back(entries_.size());
        entries_.push_back(std::move(entry));
    }
    // A type without an allowed-children list keeps just its format-list columns.
    const auto allowed = tables.allowedElementDict.find(elementType);
    if (allowed == tables.allowedElementDict.end()) {
        return;
    }
    for (const std::string& name : allowed->second) {
        if (headerDict_.find(name) == headerDict_.end()) {
            // Extra allowed children start right-justified, as wide as their name and unused; each
            // lands before the last column, so they keep schema order ahead of it.
            insertBeforeLast({name, characterCount(name), "R", 0, false, false});
        }
    }
}

std::size_t PsvColumnTable::insertBeforeLast(PsvColumnEntry entry) {
    const std::size_t id = entries_.size();
    headerDict_.emplace(entry.name, id);
    entries_.push_back(std::move(entry));
    // Example: order [0,1,2] with new id 3 becomes [0,1,3,2], and a following id 4 gives
    // [0,1,3,4,2]; an empty order just takes the id.
    order_.insert(order_.empty() ? order_.end() : order_.end() - 1, id);
    return id;
}

std::size_t PsvColumnTable::fitValue(std::string_view name, std::string_view value) {
    const auto found = headerDict_.find(name);
    if (found == headerDict_.end()) {
        // A name the element type may not hold: a column of its own, before the last.
        const int point = firstPointPosition(value);
        // The width already fits this value, so no layout pass is needed; "3.25" makes a "D"
        // column with decimal 2.
        return insertBeforeLast({std::string(name), std::max(characterCount(value), characterCount(name)),
                                 point > 0 ? "D" : "R", point, true, false});
    }
    PsvColumnEntry& entry = entries_[found->second];
    // A non-format R or L column takes its layout from its first value: "12.5" turns it into "D"
    // at column 3, while a value without a point leaves it unchanged with decimal 0.
    if (!entry.fromPsvList && !entry.used && (entry.justification == "R" || entry.justification == "L")) {
        entry.decimal = firstPointPosition(value);
        if (entry.decimal > 0) {
            entry.justification = "D";
        }
    }
    entry.used = true;
    const PaddedText laidOut = applyPaddingAndJustification(value, entry.width, entry.justification, entry.decimal);
    entry.width = laidOut.width;
    entry.decimal = laidOut.decimalColumn;
    return found->second;
}

void PsvColumnTable::settleValue(std::size_t id, std::string_view value) {
    PsvColumnEntry& entry = entries_[id];
    if (entry.justification != "D") {
        return;  // other layouts only ever need the longest value's width, reached already
    }
    const PaddedText laidOut = applyPaddingAndJustification(value, entry.width, entry.justification, entry.decimal);
    // max keeps a column from shrinking when this value needs less than earlier ones did.
    entry.width = std::max(entry.width, laidOut.width);
    entry.decimal = std::max(entry.decimal, laidOut.decimalColumn);
}

std::string PsvColumnTable::headerLine() const {
    std::string line;
    bool first = true;
    for (const std::size_t id : order_) {
        const PsvColumnEntry& entry = entries_[id];
        if (!entry.used) {
            continue;
        }
        if (!first) {
            line += '|';
        }
        first = false;
        line += vantiro::text::pad_right(entry.name, static_cast<std::size_t>(entry.width));
    }
    return line;
}

void PsvColumnTable::appendCell(std::string& line, std::size_t id, const std::string_view* value) const {
    const PsvColumnEntry& entry = entries_[id];
    if (value == nullptr) {
        line.append(static_cast<std::size_t>(entry.width), ' ');
        return;
    }
    line += applyPaddingAndJustification(*value, entry.width, entry.justification, entry.decimal).text;
}

}  // namespace ades
