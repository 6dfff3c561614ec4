/*
 * Builds the column table of one PSV group and lays values out in it. The constructor takes the
 * format list's columns, then places the type's other allowed children before the last column. As
 * values arrive, fitValue and addUnknownColumn widen columns and record decimal needs; settle then
 * fixes the "D" widths before the header and cells are printed. Ids index entries_ and never move,
 * while order_ alone fixes the printed order.
 */
#include "reference/xmltopsv/xmltopsv_columns.hpp"

#include <algorithm>
#include <iterator>

#include "reference/AdesError.hpp"
#include "reference/xmltopsv/xmltopsv_layout.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

using namespace std::string_view_literals;

int characterCount(std::string_view text) {
    // Counts UTF-8 characters rather than bytes, so widths are measured in characters.
    return static_cast<int>(vantiro::text::length(text));
}

bool isDecimalColumn(const PsvColumnEntry& entry) noexcept {
    return entry.justification.size() == 1 && entry.justification.front() == 'D';
}

// The 1-based character position of the first "." in a value, or 0 when there is none.
int firstPointPosition(const ValueShape& shape) {
    // For "12.345", integerLength 2 gives position 3.
    return shape.points > 0 ? shape.integerLength + 1 : 0;
}

}  // namespace

PsvColumnTable::PsvColumnTable(std::string_view elementType, const AdesTables& tables) {
    const auto format = tables.psvFormatDict.find(elementType);
    if (format == tables.psvFormatDict.end()) {
        throw AdesError("no PSV column layout for element " + std::string(elementType));
    }
    for (const PsvColumn& column : format->second) {
        // Each format-list column is at least as wide as its name, so the header fits. It starts
        // unused.
        PsvColumnEntry entry{column.name, std::max(column.width, characterCount(column.name)),
                             column.justification, column.decimal, false, true};
        headerDict_.emplace(entry.name, entries_.size());
        order_.push_back(entries_.size());
        entries_.push_back(std::move(entry));
    }
    const auto allowed = tables.allowedElementDict.find(elementType);
    if (allowed == tables.allowedElementDict.end()) {
        return;
    }
    // Allowed children missing from the format list are added unused with "R". They are printed
    // only if some value later marks them used.
    for (const std::string& name : allowed->second) {
        if (headerDict_.find(name) == headerDict_.end()) {
            PsvColumnEntry entry{name, characterCount(name), "R", 0, false, false};
            entry.textValues = tables.textElements.contains(name);
            // Each insert goes just before the current last column, so extras keep schema order:
            // list a,b,z plus x,y gives a,b,x,y,z.
            insertBeforeLast(std::move(entry));
        }
    }
}

std::optional<std::size_t> PsvColumnTable::find(std::string_view name) const {
    const auto found = headerDict_.find(name);
    if (found == headerDict_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::size_t PsvColumnTable::insertBeforeLast(PsvColumnEntry entry) {
    const std::size_t id = entries_.size();
    headerDict_.emplace(entry.name, id);
    entries_.push_back(std::move(entry));
    // With no columns yet, the entry simply goes at the end.
    order_.insert(order_.empty() ? order_.end() : order_.end() - 1, id);
    return id;
}

std::size_t PsvColumnTable::addUnknownColumn(std::string_view name, std::string_view, const ValueShape& shape) {
    const int point = firstPointPosition(shape);
    // An unknown column is as wide as its first value or its name, whichever is longer. It is "D"
    // when that value has a point, and it starts used.
    PsvColumnEntry entry{std::string(name), std::max(shape.length, characterCount(name)), point > 0 ? "D" : "R",
                         point, true, false};
    noteDecimalNeeds(entry, shape);
    return insertBeforeLast(std::move(entry));
}

void PsvColumnTable::fitValue(std::size_t id, std::string_view value, const ValueShape& shape) {
    PsvColumnEntry& entry = entries_[id];
    // Only the first value of a non-list, non-text "R" or "L" column can switch it to "D". For
    // example, "1.5" gives decimal 2 and "D". A first value without a point leaves the decimal at
    // 0.
    if (!entry.fromPsvList && !entry.used && !entry.textValues &&
        (entry.justification == "R"sv || entry.justification == "L"sv)) {
        entry.decimal = firstPointPosition(shape);
        if (entry.decimal > 0) {
            entry.justification = "D";
        }
    }
    entry.used = true;
    const LayoutExtent extent = measureLayout(value, shape, entry.width, entry.justification, entry.decimal);
    entry.width = extent.width;
    entry.decimal = extent.decimalColumn;
    noteDecimalNeeds(entry, shape);
}

void PsvColumnTable::noteDecimalNeeds(PsvColumnEntry& entry, const ValueShape& shape) {
    if (!isDecimalColumn(entry)) {
        return;
    }
    if (shape.points == 0) {
        entry.valueWithoutPoint = true;
    } else {
        // For "12.345" the fraction is 6 - 2 - 1 = 3 characters.
        entry.longestFraction = std::max(entry.longestFraction, shape.length - shape.integerLength - 1);
    }
}

// Once every value is fitted, the decimal column is right of every integer part, and a value
// laid out at it takes max(width, decimal + fraction) characters with a point and
// max(width, decimal - 1) without one.
void PsvColumnTable::settle() {
    for (PsvColumnEntry& entry : entries_) {
        if (!entry.used || !isDecimalColumn(entry)) {
            continue;
        }
        if (entry.longestFraction >= 0) {
            // With decimal 4 and a longest fraction of 3, the width becomes at least 7.
            entry.width = std::max(entry.width, entry.decimal + entry.longestFraction);
        }
        if (entry.valueWithoutPoint) {
            // A value without a point ends just before the decimal column, so decimal 4 needs
            // width 3.
            entry.width = std::max(entry.width, entry.decimal - 1);
        }
    }
}

std::vector<std::size_t> PsvColumnTable::usedColumns() const {
    std::vector<std::size_t> used;
    std::copy_if(order_.begin(), order_.end(), std::back_inserter(used),
                 [&](std::size_t id) { return entries_[id].used; });
    return used;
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
        // Names are padded to the final widths, so this belongs after settle.
        line += vantiro::text::pad_right(entry.name, static_cast<std::size_t>(entry.width));
    }
    return line;
}

void PsvColumnTable::appendCell(std::string& line, std::size_t id, std::string_view value,
                                const ValueShape& shape) const {
    const PsvColumnEntry& entry = entries_[id];
    appendLayout(line, value, shape, entry.width, entry.justification, entry.decimal);
}

void PsvColumnTable::appendBlankCell(std::string& line, std::size_t id) const {
    // Blanks of the full width keep the following "|" separators aligned with the other lines.
    line.append(static_cast<std::size_t>(entries_[id].width), ' ');
}

}  // namespace ades
