#include "gui/iau_route.hpp"

#include <stdexcept>

namespace vantiro::gui {

std::string iau_convert_text(const IauRouteRequest& /*request*/) {
    throw std::runtime_error(
        "IAU backend unavailable: the reference toolkit is not part of this build.");
}

}  // namespace vantiro::gui
