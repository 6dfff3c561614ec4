#pragma once
// The columns of one 80-column line, numbered from 1 and counted in characters.

#include "obs80/line_columns.hpp"

namespace ades {

using LineColumns = vantiro::obs80::LineColumns;

}  // namespace ades
