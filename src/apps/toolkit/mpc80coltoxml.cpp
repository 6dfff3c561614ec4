// The `mpc80coltoxml` command-line tool.

#include "reference/convertutility/convertutility_tools.hpp"

int main(int argc, char** argv) {
    return ades::mpc80coltoxmlMain(ades::commandLineArguments(argc, argv), ades::standardStreams());
}
