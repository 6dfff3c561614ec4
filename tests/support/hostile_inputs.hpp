#pragma once
// Inputs built to hurt a reader: huge lines, NUL bytes, malformed bytes, deep nesting and
// entity expansion. Built in code so that no multi-megabyte file sits in the repository.

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace vantiro::test_support {

inline constexpr std::size_t kMegabyte = 1 << 20;

// A good 80-column observation line.
inline const std::string kObservationLine =
    "     K24A01B  C2024 01 05.12345 10 00 36.00 +10 00 00.0          18.5 V      568";

// One line of `size` bytes without a line end: a good observation line, then more columns.
inline std::string huge_line(std::size_t size) {
    std::string line = kObservationLine;
    line.resize(size, 'x');
    return line;
}

// Bytes of every value, the same for every run.
inline std::string binary_bytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(generator));
    return bytes;
}

// An ADES document whose optical element sits below `depth` levels of nested elements.
inline std::string deeply_nested_xml(std::size_t depth) {
    std::string xml = "<ades version=\"2022\">";
    for (std::size_t i = 0; i < depth; ++i) xml += "<a>";
    for (std::size_t i = 0; i < depth; ++i) xml += "</a>";
    return xml + "</ades>";
}

// The exponential entity bomb: each level names the previous one ten times.
inline std::string billion_laughs_xml() {
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE ades [\n<!ENTITY lol0 \"lol\">\n";
    for (int level = 1; level <= 9; ++level) {
        xml += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) xml += "&lol" + std::to_string(level - 1) + ";";
        xml += "\">\n";
    }
    return xml + "]>\n<ades version=\"2022\"><obsBlock><obsData><optical><remarks>&lol9;</remarks>"
                 "</optical></obsData></obsBlock></ades>\n";
}

// The quadratic bomb: one large entity, named many times.
inline std::string quadratic_blowup_xml() {
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE ades [\n<!ENTITY big \"" + std::string(100'000, 'x') +
                      "\">\n]>\n<ades version=\"2022\"><obsBlock><obsData><optical><remarks>";
    for (int i = 0; i < 20'000; ++i) xml += "&big;";
    return xml + "</remarks></optical></obsData></obsBlock></ades>\n";
}

// A document that names a local file as an external entity.
inline std::string external_entity_xml(const std::string& file_url) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE ades [\n<!ENTITY secret SYSTEM \"" + file_url +
           "\">\n]>\n<ades version=\"2022\"><obsBlock><obsContext><observatory><mpcCode>568</mpcCode>"
           "</observatory></obsContext><obsData><optical><trkSub>A1</trkSub><obsTime>2024-01-05T12:00:00Z</obsTime>"
           "<ra>1</ra><dec>2</dec><stn>568</stn><remarks>&secret;</remarks></optical></obsData></obsBlock></ades>\n";
}

// A document whose external DTD, at `dtd_url`, would declare the entity `secret` it names.
inline std::string external_dtd_xml(const std::string& dtd_url) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE ades SYSTEM \"" + dtd_url +
           "\">\n<ades version=\"2022\"><obsBlock><obsContext><observatory><mpcCode>568</mpcCode>"
           "</observatory></obsContext><obsData><optical><trkSub>A1</trkSub><obsTime>2024-01-05T12:00:00Z</obsTime>"
           "<ra>1</ra><dec>2</dec><stn>568</stn><remarks>&secret;</remarks></optical></obsData></obsBlock></ades>\n";
}

// The DTD that external_dtd_xml names.
inline const std::string kSecretDtd = "<!ENTITY secret \"TOP-SECRET-CONTENT\">\n";

// Documents that would read something from outside if entities or DTDs were loaded: a local file
// as an external entity and a local and a network DTD. `folder_url` ("file:///…/") holds
// secret.txt and secret.dtd (kSecretDtd).
inline std::vector<std::string> documents_reaching_outside(const std::string& folder_url) {
    return {
        external_entity_xml(folder_url + "secret.txt"),
        external_dtd_xml(folder_url + "secret.dtd"),
        external_dtd_xml("http://127.0.0.1:9/secret.dtd"),
    };
}

}  // namespace vantiro::test_support
