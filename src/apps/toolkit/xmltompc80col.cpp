// The `xmltompc80col` command-line tool.

#include "reference/convertutility_tools.hpp"

int main(int argc, char** argv) {
    const ades::ToolStreams streams = ades::standardStreams();
    return ades::finishTool("xmltompc80col", ades::xmltompc80colMain(ades::commandLineArguments(argc, argv), streams), streams);
}
