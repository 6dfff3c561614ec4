// The `valgeneral` command-line tool.

#include "reference/convertutility/convertutility_tools.hpp"

int main(int argc, char** argv) { return ades::runToolProcess("valgeneral", &ades::valgeneralMain, argc, argv); }
