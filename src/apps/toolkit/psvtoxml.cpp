// The `psvtoxml` command-line tool.

#include "reference/convertutility/convertutility_tools.hpp"

int main(int argc, char** argv) { return ades::runToolProcess("psvtoxml", &ades::psvtoxmlMain, argc, argv); }
