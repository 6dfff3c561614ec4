#include "reference/xmltopsv/xmltopsv_group.hpp"

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace ades {
namespace {

// Each row is its values, each as varint(column + 1), varint(length) and the text, followed
// by a 0 that ends the row.
constexpr unsigned char kEndOfRow = 0;
constexpr std::size_t kReadBlock = std::size_t{1} << 20;

constexpr std::size_t kLongestVarint = 10;

// Writes `number` as a varint at `out`; returns the bytes written.
std::size_t encodeVarint(char* out, std::size_t number) {
    std::size_t count = 0;
    while (number >= 0x80) {
        out[count++] = static_cast<char>((number & 0x7F) | 0x80);
        number >>= 7;
    }
    out[count++] = static_cast<char>(number);
    return count;
}

// Reads a varint at `position`; false when the bytes end before it does.
bool readVarint(std::string_view in, std::size_t& position, std::size_t& number) {
    number = 0;
    for (int shift = 0; position < in.size(); shift += 7) {
        const auto byte = static_cast<unsigned char>(in[position++]);
        number |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return true;
        }
    }
    return false;
}

std::system_error temporaryFileFailure(const char* what) {
    return std::system_error(errno, std::generic_category(), std::string("temporary file of a PSV group: ") + what);
}

}  // namespace

void DataGroup::addValue(std::size_t column, std::string_view value) {
    char header[2 * kLongestVarint];
    std::size_t length = encodeVarint(header, column + 1);
    length += encodeVarint(header + length, value.size());
    rows_.append(header, length).append(value);
}

void DataGroup::endRow() {
    rows_ += static_cast<char>(kEndOfRow);
    ++rowCount_;
    if (rows_.size() >= memoryLimit_) {
        spill();
    }
}

void DataGroup::spill() {
    if (!spill_) {
        spill_.reset(std::tmpfile());
        if (!spill_) {
            throw temporaryFileFailure("cannot create it");
        }
    }
    if (std::fwrite(rows_.data(), 1, rows_.size(), spill_.get()) != rows_.size()) {
        throw temporaryFileFailure("cannot write it");
    }
    rows_.clear();
}

// Calls `visit` for each complete row at the start of `rows`; returns the bytes those rows take.
std::size_t DataGroup::decodeRows(std::string_view rows,
                                  const std::function<void(const std::vector<GroupCell>&)>& visit) {
    std::size_t consumed = 0;
    for (;;) {
        std::size_t position = consumed;
        std::size_t columnPlusOne = 0;
        std::size_t length = 0;
        bool complete = false;
        cells_.clear();
        while (readVarint(rows, position, columnPlusOne)) {
            if (columnPlusOne == kEndOfRow) {
                complete = true;
                break;
            }
            if (!readVarint(rows, position, length) || length > rows.size() - position) {
                break;
            }
            cells_.push_back({columnPlusOne - 1, rows.substr(position, length)});
            position += length;
        }
        if (!complete) {
            return consumed;
        }
        visit(cells_);
        consumed = position;
    }
}

void DataGroup::forEachRow(const std::function<void(const std::vector<GroupCell>&)>& visit) {
    if (!spill_) {
        decodeRows(rows_, visit);
        return;
    }
    spill();
    std::rewind(spill_.get());
    // A block's last row may go on in the next block; it waits for it.
    std::string block;
    std::vector<char> chunk(kReadBlock);
    for (;;) {
        const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), spill_.get());
        if (count == 0) {
            if (std::ferror(spill_.get())) {
                throw temporaryFileFailure("cannot read it back");
            }
            break;
        }
        block.append(chunk.data(), count);
        block.erase(0, decodeRows(block, visit));
    }
    if (!block.empty()) {
        throw std::logic_error("DataGroup: the temporary file ends inside a row");
    }
}

void DataGroup::clear() noexcept {
    rows_.clear();
    spill_.reset();
    rowCount_ = 0;
}

}  // namespace ades
