// The desktop entry offers the window for the file types it defines and for XML, and for no
// other text file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include "support/build_paths.hpp"

namespace {

// Reads one file from packaging/desktop in the source tree whole. A file that cannot be opened
// gives an empty text, and the regex assertion below then fails.
std::string packaging_file(const char* name) {
    std::ifstream file(vantiro::test_support::source_dir() / "packaging/desktop" / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Drops empty items, so a trailing or doubled separator adds no entry to the set.
std::set<std::string> split(const std::string& list, char separator) {
    std::set<std::string> items;
    std::stringstream stream(list);
    for (std::string item; std::getline(stream, item, separator);) {
        if (!item.empty()) {
            items.insert(item);
        }
    }
    return items;
}

TEST(DesktopEntry, ClaimsItsOwnTypesAndXmlOnly) {
    const std::string entry = packaging_file("org.example.vantiro.desktop");
    std::smatch line;
    // The line feeds on both sides anchor a whole line, and the group takes everything after
    // "MimeType=".
    ASSERT_TRUE(std::regex_search(entry, line, std::regex("\nMimeType=([^\n]*)\n")));
    // application/xml is claimed in addition to the types that vantiro-mime.xml defines.
    std::set<std::string> defined{"application/xml"};
    const std::string types = packaging_file("vantiro-mime.xml");
    const std::regex defined_type("<mime-type type=\"([^\"]+)\"");
    for (auto found = std::sregex_iterator(types.begin(), types.end(), defined_type); found != std::sregex_iterator();
         ++found) {
        defined.insert((*found)[1]);
    }
    // Three distinct types in all, XML included.
    EXPECT_EQ(defined.size(), 3u);
    // Comparing sets ignores order and repeats, but every listed type must be defined and every
    // defined one listed.
    EXPECT_EQ(split(line[1], ';'), defined);
}

}  // namespace
