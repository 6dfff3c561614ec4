// The `jsontoxml` command-line tool.

#include "reference/convertutility/convertutility_tools.hpp"

int main(int argc, char** argv) { return ades::runToolProcess("jsontoxml", &ades::jsontoxmlMain, argc, argv); }
