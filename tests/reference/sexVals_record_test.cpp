/*
 * Exercises LineRecord as a map from field name to value: lookup by exact name among similar
 * names, in-place replacement, erasure and clearing, and the order in which entries are kept.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <variant>

#include "reference/sexVals/sexVals_record.hpp"

namespace ades {
namespace {

std::string textOf(const LineRecord& record, std::string_view name) {
    const auto field = record.find(name);
    return field == record.end() ? "<none>" : std::get<std::string>(field->second);
}

// Names that share their length and first letters, or are prefixes of each other, must still
// be told apart.
TEST(LineRecord, FindsEveryNameAmongLookAlikes) {
    LineRecord record;
    const std::string names[] = {"", "d", "delay", "delay uncertainty", "delay uncertaintz", "shift uncertainty",
                                 "precRA", "precRAx", "precRAxy"};
    for (const std::string& name : names) {
        record.insert_or_assign(name, "value of " + name);
    }
    // Assigning to a name that already exists replaces its value without adding an entry, so the
    // size stays at the nine names listed.
    record.insert_or_assign("delay", std::string("changed"));
    EXPECT_EQ(record.size(), std::size(names));
    for (const std::string& name : names) {
        EXPECT_EQ(textOf(record, name), name == "delay" ? "changed" : "value of " + name) << name;
    }
    EXPECT_EQ(textOf(record, "delay uncertaint"), "<none>");
    // Lookup needs the whole name, so a prefix of stored names finds nothing.
    EXPECT_EQ(record.count("precR"), 0u);
}

TEST(LineRecord, KeepsFindingFieldsAfterErasingAndClearing) {
    LineRecord record{{"code", std::string("C")}, {"band", std::string("V")}, {"stn", std::string("568")}};
    EXPECT_EQ(record.erase("band"), 1u);
    EXPECT_EQ(record.erase("band"), 0u);
    EXPECT_EQ(textOf(record, "stn"), "568");
    EXPECT_EQ(textOf(record, "code"), "C");
    record.insert_or_assign("band", std::string("R"));
    // A name inserted again after erasure goes to the end, after "code" and "stn", not back to its
    // old place.
    EXPECT_EQ(std::prev(record.end())->first, "band");
    EXPECT_EQ(textOf(record, "band"), "R");
    record.clear();
    EXPECT_EQ(record.count("code"), 0u);
    record.insert_or_assign("code", std::string("S"));
    EXPECT_EQ(textOf(record, "code"), "S");
}

}  // namespace
}  // namespace ades
