// The `valsubmit` command-line tool.

#include "reference/convertutility_tools.hpp"

int main(int argc, char** argv) {
    const ades::ToolStreams streams = ades::standardStreams();
    // finishTool turns valsubmitMain's result, produced with the same streams, into the exit
    // status.
    return ades::finishTool("valsubmit", ades::valsubmitMain(ades::commandLineArguments(argc, argv), streams), streams);
}
