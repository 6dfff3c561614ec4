#pragma once
// Columns 66-77 of an 80-column line: the magnitude and the catalogue code.

#include <string>
#include <string_view>

namespace vantiro {

// The magnitude in five columns with its decimal point in the third ("18.5 ", " 8.5 ",
// "18   "), cut to five; a text with more than one point is right-aligned in four columns and a
// blank. An empty magnitude gives five blanks.
std::string _format_obs80_mag(std::string_view mag);

// The one-character code of an ADES catalogue name followed by five blanks (columns 72-77);
// a blank code for an empty or unknown name.
std::string _format_obs80_catalog_ref(std::string_view ast_cat);

// The ADES catalogue name of the code in column 72 ("V" gives "Gaia2"), so that ADES output
// names the catalogue and OBS80 output gets the code back; a code without a name stays as it is.
std::string _read_obs80_catalog(std::string_view code);

}  // namespace vantiro
