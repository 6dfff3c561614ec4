#pragma once
// Lines of the kinds observers submit, and the same lines as the writer rebuilds them from the
// fields a submission reads: six decimals of a day, RA seconds with two and Dec seconds with one
// decimal, the catalogue code and the reference kept, and a B1950 line ("A") as a photographic
// one ("P"), since the frame is archive-only.

namespace vantiro::test_support {

struct SampleLine {
    const char* kind;
    const char* line;
    const char* rebuilt;
};

inline constexpr SampleLine kSampleLines[] = {
    {"numbered with provisional",
     "00433I98D00Q  C2024 01 05.12345610 00 36.00 +13 59 45.0          18.5 Vq     G96",
     "00433I98D00Q  C2024 01 05.12345610 00 36.00 +13 59 45.0          18.5 Vq     G96"},
    {"provisional discovery",
     "     K24A01B* C2024 01 05.12345 05 32 35.55 -00 30 00.0          19.1 GV~0yn5F51",
     "     K24A01B* C2024 01 05.12345005 32 35.55 -00 30 00.0          19.1 GV~0yn5F51"},
    {"numbered comet",
     "0073P         C1995 12 22.36597 22 02 32.30 -21 36 12.0                      568",
     "0073P         C1995 12 22.36597022 02 32.30 -21 36 12.0                      568"},
    {"comet provisional, CMOS",
     "    CK20F030 KB2020 03 27.91784 15 34 35.710-29 14 17.34         15.2 TW     I41",
     "    CK20F030 KB2020 03 27.91784015 34 35.71 -29 14 17.3          15.2 TW     I41"},
    {"natural satellite",
     "J009S         A1997 04 21.34707 13 57 33.13 +09 12 14.3                      413",
     "J009S         P1997 04 21.34707013 57 33.13 +09 12 14.3                      413"},
    {"tracklet, RA carrying to 0 h",
     "     NE00030  C2023 09 12.51845 23 59 59.999+05 07 29.4          20.5 wX     T08",
     "     NE00030  C2023 09 12.51845000 00 00.00 +05 07 29.4          20.5 wX     T08"},
    {"program code at a program-code station",
     "     K16S99K 1C2022 12 25.38496508 32 36.283+17 10 35.94         21.98GV     G96",
     "     K16S99K 1C2022 12 25.38496508 32 36.28 +17 10 35.9          21.98GV     G96"},
};

}  // namespace vantiro::test_support
