/*
 * Stores a group's values back to back in one string; each cell records column, offset, length and
 * shape, and endRow closes a row at the current cell count.
 */
#include "reference/xmltopsv_group.hpp"

namespace ades {

void DataGroup::addValue(std::size_t column, std::string_view value, const ValueShape& shape) {
    cells_.push_back({column, text_.size(), value.size(), shape});
    text_ += value;
}

void DataGroup::endRow() {
    rowEnds_.push_back(cells_.size());
}

void DataGroup::clear() noexcept {
    text_.clear();
    cells_.clear();
    rowEnds_.clear();
}

}  // namespace ades
