// The `mpc80coltoxml` command-line tool.

#include "reference/convertutility/convertutility_tools.hpp"

int main(int argc, char** argv) { return ades::runToolProcess("mpc80coltoxml", &ades::mpc80coltoxmlMain, argc, argv); }
