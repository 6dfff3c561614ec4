#pragma once
// How each ADES field is held in a column: a number, a time or a text.

#include <cstdint>

#include "model/ades_field_table.hpp"

namespace vantiro::python {

enum class ColumnType : std::uint8_t { Number, Time, Text };

// Measurements, uncertainties, positions and precisions are numbers; obsTime is a time; codes,
// identifiers, flags and free texts are texts.
ColumnType column_type(AdesFieldId field) noexcept;

}  // namespace vantiro::python
