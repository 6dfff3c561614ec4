// The `readxmlpy` command-line tool.

#include "reference/convertutility_tools.hpp"

int main(int argc, char** argv) {
    const ades::ToolStreams streams = ades::standardStreams();
    // finishTool receives readxmlpyMain's result together with the same streams and returns the
    // exit status.
    return ades::finishTool("readxmlpy", ades::readxmlpyMain(ades::commandLineArguments(argc, argv), streams), streams);
}
