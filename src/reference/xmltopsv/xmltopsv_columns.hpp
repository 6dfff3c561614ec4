#pragma once
// The column table of one PSV group: which columns the group's lines have, in which order, how
// wide, and how each value is laid out in its column.
//
// The table starts from the PSV format list of the group's element type in the master tables,
// each column at least as wide as its name. The other children that the type may hold come as
// columns just before the last one, in schema order, and so do names the type may not hold, as
// they turn up. Columns grow to fit the values; only columns that some value uses are printed.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reference/adesutility/adesutility_tables.hpp"
#include "reference/xmltopsv/xmltopsv_layout.hpp"

namespace ades {

struct PsvColumnEntry {
    std::string name;
    int width = 0;
    std::string justification;  // "L", "R", "C" or "D"
    int decimal = 0;            // the decimal point's column, counted from 1, for "D"
    bool used = false;
    bool fromPsvList = false;  // one of the columns of the type's PSV format list
    bool textValues = false;   // the element holds text: never laid out on a decimal point
    // For a "D" column, what its values need once the decimal column is final: the longest
    // fraction of a value with a point (-1 when there is none), and whether a value has none.
    int longestFraction = -1;
    bool valueWithoutPoint = false;
};

class PsvColumnTable {
public:
    // The table for data elements named `elementType`. Throws AdesError when the master tables
    // have no PSV format list for it.
    PsvColumnTable(std::string_view elementType, const AdesTables& tables);

    // The id of the column named `name`, if there is one. Ids never change.
    std::optional<std::size_t> find(std::string_view name) const;

    // Fits `value` (of shape `shape`) into the column `id`: the column widens to the value's layout and its
    // decimal column moves right as needed; a column that is not from the PSV format list
    // takes "D" from a first value with a point. Throws AdesError for a value the column
    // cannot lay out (more than one point in a "D" column).
    void fitValue(std::size_t id, std::string_view value, const ValueShape& shape);
    // A used column, just before the last one, for a name the element type may not hold,
    // fitted to its first value `value`. Returns its id.
    std::size_t addUnknownColumn(std::string_view name, std::string_view value, const ValueShape& shape);

    // Widens the "D" columns so that every value fitted into them takes exactly the column's
    // width at the column's final decimal column. Call once, after the group's last value.
    void settle();

    // The used columns' names, each left-justified in its column, joined by "|".
    std::string headerLine() const;
    // Appends `value` (of shape `shape`) laid out in column `id`.
    void appendCell(std::string& line, std::size_t id, std::string_view value, const ValueShape& shape) const;
    // Appends blanks for the width of column `id`.
    void appendBlankCell(std::string& line, std::size_t id) const;

    const PsvColumnEntry& entry(std::size_t id) const { return entries_[id]; }
    std::size_t entryCount() const noexcept { return entries_.size(); }
    // The ids of the used columns (the printed ones) in column order.
    std::vector<std::size_t> usedColumns() const;

private:
    std::size_t insertBeforeLast(PsvColumnEntry entry);
    static void noteDecimalNeeds(PsvColumnEntry& entry, const ValueShape& shape);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>{}(name);
        }
    };

    std::vector<PsvColumnEntry> entries_;  // by id
    std::vector<std::size_t> order_;       // ids in column order
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> headerDict_;
};

}  // namespace ades
