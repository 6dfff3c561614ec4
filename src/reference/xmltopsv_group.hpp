#pragma once
// The pending group of the PSV writer: the values of the data elements collected for one
// table, kept compactly (one text buffer, no allocation per value) until the group is printed.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "reference/xmltopsv_layout.hpp"

namespace ades {

class DataGroup {
public:
    // Adds a value, of shape `shape`, of the element being collected.
    void addValue(std::size_t column, std::string_view value, const ValueShape& shape);
    // Ends the element being collected; its values form one row.
    void endRow();

    bool empty() const noexcept { return rowEnds_.empty(); }
    std::size_t rowCount() const noexcept { return rowEnds_.size(); }
    // The values of row `row` are the cells [rowBegin(row), rowEnd(row)), in the order they
    // were added.
    std::size_t rowBegin(std::size_t row) const noexcept { return row == 0 ? 0 : rowEnds_[row - 1]; }
    std::size_t rowEnd(std::size_t row) const noexcept { return rowEnds_[row]; }
    // The column id (in the group's column table), value and shape of cell `cell`.
    std::size_t column(std::size_t cell) const noexcept { return cells_[cell].column; }
    std::string_view value(std::size_t cell) const noexcept { return textOf(cells_[cell]); }
    const ValueShape& shape(std::size_t cell) const noexcept { return cells_[cell].shape; }
    // Calls `visit(column, value, shape)` for every value of every row.
    template <typename Visitor>
    void forEachValue(Visitor&& visit) const {
        for (const StoredCell& cell : cells_) {
            visit(cell.column, textOf(cell), cell.shape);
        }
    }

    void clear() noexcept;

private:
    struct StoredCell {
        std::size_t column;
        std::size_t offset;
        std::size_t length;
        ValueShape shape;
    };

    std::string_view textOf(const StoredCell& cell) const noexcept {
        return std::string_view(text_).substr(cell.offset, cell.length);
    }

    std::string text_;
    std::vector<StoredCell> cells_;
    std::vector<std::size_t> rowEnds_;  // for each row, the end of its cells in cells_
};

}  // namespace ades
