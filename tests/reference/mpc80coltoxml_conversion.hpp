#pragma once
// Running the OBS80 to XML converter on texts, for the converter and round-trip tests.

#include <optional>
#include <sstream>
#include <string>

#include "reference/mpc80coltoxml/mpc80coltoxml.hpp"
#include "reference/xmlutility/xmlutility.hpp"
#include "support/test_files.hpp"

namespace ades::test {

struct Mpc80Conversion {
    std::string report;              // everything the converter wrote to its report stream
    std::optional<std::string> xml;  // the output file, when one was written
};

inline Mpc80Conversion convertObs80(const std::string& obs80, const Mpc80ColToXmlOptions& options = {}) {
    const vantiro::test_support::ScratchDir dir;
    vantiro::test_support::write_bytes(dir / "in.obs80", obs80);
    std::ostringstream report;
    mpc80coltoxml(dir / "in.obs80", dir / "out.xml", report, options);
    Mpc80Conversion result{report.str(), std::nullopt};
    if (std::filesystem::exists(dir / "out.xml")) {
        result.xml = vantiro::test_support::read_bytes(dir / "out.xml");
    }
    return result;
}

// The tags of an element's children, in order.
inline std::string childTags(const Element& element) {
    std::string tags;
    for (const Element& child : element.children()) {
        tags += (tags.empty() ? "" : " ") + child.tag();
    }
    return tags;
}

// The text of the first child named `tag`, "<absent>" when there is none.
inline std::string childText(const Element& element, const std::string& tag) {
    for (const Element& child : element.children()) {
        if (child.tag() == tag) {
            return child.text().value_or("");
        }
    }
    return "<absent>";
}

}  // namespace ades::test
