// The `xmltompc80col` command-line tool.

#include "reference/convertutility/convertutility_tools.hpp"

int main(int argc, char** argv) { return ades::runToolProcess("xmltompc80col", &ades::xmltompc80colMain, argc, argv); }
