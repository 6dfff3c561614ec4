/*
 * Adapts the GUI's request to the bridge converter: it builds an IauBackend from the toolkit and
 * the report stream, then passes the request's text, formats, mode, filename, flag and project
 * root through.
 */
#include "gui/iau_route.hpp"

#include "bridge/iau_backend.hpp"
#include "bridge/iau_route.hpp"

namespace vantiro::gui {

std::string iau_convert_text(const IauRouteRequest& request, std::ostream& report) {
    const IauBackend backend(request.toolkit, report);
    return vantiro::iau_convert_text(
        {
            .text = request.text,
            .target_format = request.target_format,
            .source_format = request.source_format,
            .block_mode = request.block_mode,
            .filename = request.filename,
            .include_provisional_with_number = request.include_provisional_with_number,
            .project_root = request.project_root,
        },
        backend);
}

}  // namespace vantiro::gui
