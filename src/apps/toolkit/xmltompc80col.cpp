// The `xmltompc80col` command-line tool.

#include "reference/convertutility/convertutility_tools.hpp"

int main(int argc, char** argv) {
    return ades::xmltompc80colMain(ades::commandLineArguments(argc, argv), ades::standardStreams());
}
