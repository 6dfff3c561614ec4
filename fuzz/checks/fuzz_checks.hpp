#pragma once
// What each fuzz target checks on one input. The libFuzzer executables (fuzz/targets) and the
// regression test over the inputs kept from past findings (tests/fuzz) run the same checks.
//
// A check lets through only the failures its code documents (ConversionError, AdesError, the XML
// parser's error, the toolkit's XML and input errors). Any other exception escapes: libFuzzer reports it as a crash, and the
// regression test as a failure. A property that does not hold throws PropertyViolation.

#include <span>
#include <stdexcept>
#include <string_view>

namespace vantiro::fuzz {

class PropertyViolation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

void check_detect(std::string_view bytes);
void check_blocks(std::string_view bytes);
void check_obs80_reader(std::string_view bytes);
void check_psv_reader(std::string_view bytes);
void check_ades_xml_reader(std::string_view bytes);
void check_packed_id(std::string_view bytes);
void check_sexagesimal(std::string_view bytes);
void check_dates(std::string_view bytes);
void check_decode80(std::string_view bytes);
void check_psvtoxml(std::string_view bytes);
void check_xmltompc80col(std::string_view bytes);
void check_pipeline(std::string_view bytes);

struct FuzzCheck {
    std::string_view name;  // the target is fuzz_<name>; its kept inputs are in a folder <name>
    void (*check)(std::string_view bytes);
};

std::span<const FuzzCheck> fuzz_checks() noexcept;

}  // namespace vantiro::fuzz
