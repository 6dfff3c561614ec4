#pragma once
// The column table of one PSV group: which columns the group's lines have, in which order, how
// wide, and how each value is laid out in its column.
//
// The table starts from the PSV format list of the group's element type in the master tables,
// each column at least as wide as its name. The other children that the type may hold come as
// columns just before the last one, in schema order, and so do names the type may not hold, as
// they turn up. Columns grow to fit the values; only columns that some value uses are printed.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reference/adesutility_tables.hpp"

namespace ades {

struct PsvColumnEntry {
    std::string name;
    int width = 0;
    std::string justification;  // "L", "R", "C" or "D"
    int decimal = 0;            // the decimal point's column, counted from 1, for "D"
    bool used = false;
    bool fromPsvList = false;  // one of the columns of the type's PSV format list
};

class PsvColumnTable {
public:
    // The table for data elements named `elementType`. Throws AdesError when the master tables
    // have no PSV format list for it.
    PsvColumnTable(std::string_view elementType, const AdesTables& tables);

    // Fits `value` of the child `name` into its column and returns the column's id: the
    // column widens to the value's layout (its decimal column moves right as needed), and a
    // column that is not from the PSV format list takes "D" from a first value with a point.
    // A name without a column gets a new one before the last. Throws AdesError for a value a
    // "D" column cannot lay out (more than one point).
    std::size_t fitValue(std::string_view name, std::string_view value);

    // Widens the column `id` so that `value` (already fitted) also fits the column's final
    // decimal column. Call for every value of the group before printing.
    void settleValue(std::size_t id, std::string_view value);

    // The used columns' names, each left-justified in its column, joined by "|".
    std::string headerLine() const;
    // Appends `value` laid out in column `id`, or blanks for the column's width when absent.
    void appendCell(std::string& line, std::size_t id, const std::string_view* value) const;

    const PsvColumnEntry& entry(std::size_t id) const { return entries_[id]; }
    std::size_t entryCount() const noexcept { return entries_.size(); }
    // The ids of the columns in column order.
    const std::vector<std::size_t>& columnOrder() const noexcept { return order_; }

private:
    std::size_t insertBeforeLast(PsvColumnEntry entry);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>{}(name);
        }
    };

    std::vector<PsvColumnEntry> entries_;  // by id; ids never change
    std::vector<std::size_t> order_;       // ids in column order (headerInfo)
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> headerDict_;
};

}  // namespace ades
