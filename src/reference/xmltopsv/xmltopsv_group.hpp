#pragma once
// The pending group of the PSV writer: the values of the data elements collected for one
// table, kept until the group is printed. Rows are stored compactly (a column number, a length
// and the text per value), and once they fill a block of memory they move on to an anonymous
// temporary file, so that a group of millions of elements needs no more memory than a small one.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ades {

struct GroupCell {
    std::size_t column;      // the value's column id in the group's column table
    std::string_view value;
};

class DataGroup {
public:
    // Rows move to the temporary file once this many bytes of them are in memory.
    static constexpr std::size_t kDefaultMemoryLimit = std::size_t{1} << 22;

    explicit DataGroup(std::size_t memoryLimit = kDefaultMemoryLimit) : memoryLimit_(memoryLimit) {}

    // Adds a value of the element being collected.
    void addValue(std::size_t column, std::string_view value);
    // Ends the element being collected; its values form one row. Throws std::system_error when
    // the temporary file cannot be written.
    void endRow();

    bool empty() const noexcept { return rowCount_ == 0; }
    std::size_t rowCount() const noexcept { return rowCount_; }
    bool spilled() const noexcept { return spill_ != nullptr; }

    // Calls `visit(cells)` for every row in the order the rows were added; the cells hold the
    // row's values in the order they were added, valid during the call. Throws
    // std::system_error when the temporary file cannot be read back.
    void forEachRow(const std::function<void(const std::vector<GroupCell>&)>& visit);

    // Forgets every row (and the temporary file).
    void clear() noexcept;

private:
    struct FileCloser {
        void operator()(std::FILE* file) const noexcept { std::fclose(file); }
    };

    void spill();
    std::size_t decodeRows(std::string_view rows, const std::function<void(const std::vector<GroupCell>&)>& visit);

    std::size_t memoryLimit_;
    std::string rows_;  // the encoded rows not yet in the temporary file
    std::unique_ptr<std::FILE, FileCloser> spill_;
    std::size_t rowCount_ = 0;
    std::vector<GroupCell> cells_;
};

}  // namespace ades
