#include "reference/xmltopsv/xmltopsv_layout.hpp"

#include "reference/AdesError.hpp"

namespace ades::layout_detail {

// The failures live apart from the layout arithmetic, which runs for every value of a file.
void failJustification(std::string_view justification) {
    throw AdesError("Illegal justification string " + std::string(justification));
}

void failDecimalValue(std::string_view value) {
    throw AdesError("Illegal string " + std::string(value) + " for decimal value");
}

}  // namespace ades::layout_detail
