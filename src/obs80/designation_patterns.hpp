#pragma once
// The designation layouts as regular expressions (Perl syntax, \d in its Unicode meaning, each
// matched against the whole text), named as the toolkit names them. The packing code matches
// them by hand, without a regex engine; the tests hold every hand-written matcher against these
// texts.

#include <string_view>

namespace vantiro::obs80::designation_patterns {

// Unpacked forms.
inline constexpr std::string_view minorplanetPermIDRegex = R"(^(\d+)$)";
inline constexpr std::string_view cometPermIDRegex = R"(^(\d+)([PDI])$)";
inline constexpr std::string_view cometfragmentPermIDRegex = R"(^(\d+)([PDI])-([A-Z]{1,2})$)";
inline constexpr std::string_view satellitePermIDRegex = R"(^(Jupiter|Saturn|Uranus|Neptune) (\d+)$)";
inline constexpr std::string_view asteroidsatellitePermIDRegex = R"(^\((\d+|\d{4} [A-Z]{2}\d+)\) (\d+)$)";
inline constexpr std::string_view minorplanetProvIDRegex =
    R"(^(\d{2})(\d{2}) ([A-HJ-Y])([A-HJ-Z])(\d+)?$)";
inline constexpr std::string_view minorplanetSurveyProvIDRegex = R"(^(\d{4}) (P-L|T-1|T-2|T-3)$)";
inline constexpr std::string_view cometProvIDRegex = R"(^([ACDPXI])/(\d{4}) ([A-Z])([A-Z])?(\d*)$)";
inline constexpr std::string_view cometfragmentProvIDRegex = R"(^([CDPX])/(\d{4}) ([A-Z])(\d*)-([A-Z])$)";
inline constexpr std::string_view satelliteProvIDRegex = R"(^S/(\d{4}) ([JSUN]) (\d+)$)";
inline constexpr std::string_view trksubRegexHelp = R"(([-A-Za-z0-9]{0,8}))";
inline constexpr std::string_view trksubRegex = R"(^([-A-Za-z0-9]{0,8})$)";

// Packed forms. The minor-planet pattern is the number part, the provisional and survey
// alternatives, trksubRegexHelp followed by " *", the extended provisional form and blanks.
inline constexpr std::string_view minorplanetPackedIDRegex =
    R"(^(?: {5}|([0-9A-Za-z])(\d{4})|(~[0-9A-Za-z]{4}))(?:([I-K])(\d{2})([A-HJ-Y])([a-zA-Z0-9])(\d)(?:([A-HJ-Z])|0)|(PL|T1|T2|T3)S(\d{4})|)"
    R"(([-A-Za-z0-9]{0,8}))"
    R"( *|)"
    R"((_)([P-Z])([A-HJ-Y])([0-9A-Za-z]{4}))"
    R"(|)"
    R"( *)"
    R"()$)";
inline constexpr std::string_view cometPackedIDRegex =
    R"(^(?: {4}|(\d{4}))([APCDXI])(?:([0-9A-Za-z])(\d{2})([A-HJ-Y])([a-zA-Z0-9])(\d)(?:0|([A-Z])|([a-z]))|     ([a-z ])([a-z])| *$)$)";
inline constexpr std::string_view satellitePackedIDRegex =
    R"(^(?: {4}|([JSUN])(\d{3}))S(?:([0-9A-Za-z])(\d{2})([JSUN])([a-zA-Z0-9])(\d)0$| *$)$)";

}  // namespace vantiro::obs80::designation_patterns
