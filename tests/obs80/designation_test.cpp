// Packed designations as the 80-column layer reads and writes them, interstellar objects
// included; the toolkit's packUtil tests hold the same rules through its adapter.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "obs80/designation.hpp"

namespace vantiro::obs80 {
namespace {

// Shorthand for a missing designation part in the tables below.
constexpr std::nullopt_t absent = std::nullopt;

// One 12-column packed field and the expected Designation, whose three optional parts are given in
// field order.
struct Form {
    const char* packed;
    Designation designation;
};

// Lets gtest name a failing parameter by its packed text.
void PrintTo(const Form& form, std::ostream* out) { *out << '"' << form.packed << '"'; }

class BothWays : public testing::TestWithParam<Form> {};

// Each form must round-trip both ways, and packing a valid form must write no warning.
TEST_P(BothWays, PacksAndUnpacks) {
    const Form& form = GetParam();
    std::ostringstream warnings;
    EXPECT_EQ(unpack_designation(form.packed), form.designation);
    EXPECT_EQ(pack_designation(form.designation, warnings), form.packed);
    EXPECT_EQ(warnings.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Interstellar, BothWays, testing::Values(
    Form{"0001I       ", {"1I", absent, absent}},
    Form{"0002I       ", {"2I", absent, absent}},
    Form{"0003I       ", {"3I", absent, absent}},
    Form{"0001IK17U010", {"1I", "I/2017 U1", absent}},
    Form{"0002IK19Q040", {"2I", "I/2019 Q4", absent}},
    Form{"0003IK25N010", {"3I", "I/2025 N1", absent}},
    Form{"    IK17U010", {absent, "I/2017 U1", absent}}));

// Covers numbered asteroids, provisional-only forms, numbered P and D comets, and a comet fragment
// whose letter packs as a trailing lowercase letter. It also covers a satellite of Jupiter and a
// form that fills only the third part.
INSTANTIATE_TEST_SUITE_P(OtherObjects, BothWays, testing::Values(
    Form{"00433I98D00Q", {"433", "1898 DQ", absent}},
    Form{"     K24A01B", {absent, "2024 AB1", absent}},
    Form{"0073P       ", {"73P", absent, absent}},
    Form{"0003D       ", {"3D", absent, absent}},
    Form{"0141PJ94P01a", {"141P-A", "P/1994 P1-A", absent}},
    Form{"    CK20F030", {absent, "C/2020 F3", absent}},
    Form{"    AK17U010", {absent, "A/2017 U1", absent}},
    Form{"J001SG10J010", {"Jupiter 1", "S/1610 J 1", absent}},
    Form{"     Aab102 ", {absent, absent, "Aab102"}}));

TEST(Designation, FailuresSayWhy) {
    std::ostringstream warnings;
    const auto pack_failure = [&](const Designation& designation) {
        try {
            pack_designation(designation, warnings);
        } catch (const DesignationError& error) {
            return std::string(error.what());
        }
        return std::string("packed");
    };
    // A comet number of zero is refused when packing, just as it is when unpacking.
    EXPECT_EQ(pack_failure({"0I", absent, absent}), "Can't pack because comet number for 0I is zero");
    // The permanent and provisional IDs must have the same type. The message quotes every part and
    // writes a missing one as absent.
    EXPECT_EQ(pack_failure({"1I", "C/2017 U1", absent}),
              "Can't pack ('1I', 'C/2017 U1', absent) because provID and permID types don't match");
    EXPECT_EQ(pack_failure({absent, absent, absent}), "Can't pack (absent, absent, absent)");
    EXPECT_THROW(unpack_designation("0000I       "), DesignationError);
    // A numbered comet of another type than P, D or I stays refused.
    try {
        unpack_designation("0001C       ");
        ADD_FAILURE() << "unpacked";
    } catch (const DesignationError& error) {
        // The message quotes the whole padded 12-column field.
        EXPECT_STREQ(error.what(), "Can't unpack because comet type for 0001C        must be P or D");
    }
}

}  // namespace
}  // namespace vantiro::obs80
