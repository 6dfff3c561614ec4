#pragma once
// The header as the obsContext reads in Python: plain dicts, lists and texts.

#include <pybind11/pybind11.h>

#include "model/document.hpp"

namespace vantiro::python {

// {"observatory": {"mpcCode": ...}, "submitter": {...}, "observers": [...], "measurers": [...],
// "telescope": {...} (or the one-line text of an 80-column header), "comment": [...], every
// other group as a dict or a text; "contacts", "network", "ack" and "ac2" for what 80-column
// headers hold beyond the obsContext.
pybind11::dict header_to_dict(const Header& header);

// The reverse; throws pybind11::value_error for a value of the wrong shape.
Header header_from_dict(const pybind11::handle& header);

}  // namespace vantiro::python
