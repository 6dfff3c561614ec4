// The `mpc80coltoxml` command-line tool.

#include "reference/convertutility_tools.hpp"

int main(int argc, char** argv) {
    const ades::ToolStreams streams = ades::standardStreams();
    return ades::finishTool("mpc80coltoxml", ades::mpc80coltoxmlMain(ades::commandLineArguments(argc, argv), streams), streams);
}
