// The `jsontoxml` command-line tool.

#include "reference/convertutility/convertutility_tools.hpp"

int main(int argc, char** argv) {
    return ades::jsontoxmlMain(ades::commandLineArguments(argc, argv), ades::standardStreams());
}
