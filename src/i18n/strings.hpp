#pragma once
// The window's texts in English ("en") and German ("de"). Both sets have the same keys.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro::i18n {

class StringSet {
public:
    explicit StringSet(std::map<std::string, std::string, std::less<>> texts);

    // The text of `key`; throws std::out_of_range for a key the table does not have.
    const std::string& operator[](std::string_view key) const;
    std::vector<std::string_view> keys() const;

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

struct StringTable {
    StringSet en;
    StringSet de;
};

extern const StringTable STRINGS;

// The set of `language`; every code other than exactly "en" or "de" gives English.
const StringSet& get_strings(std::string_view language);

}  // namespace vantiro::i18n
