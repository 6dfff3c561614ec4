#pragma once
// The command-line entries of the toolkit's tools. Each parses `arguments` (the tool's name
// first), runs its operation on the streams given and gives the exit status: 0 on success,
// 1 for a failure (its description goes to standard error), 2 for a command line that does
// not fit (the usage line and the problem go to standard error), and the status a converter
// asks for with ExitStatus (psvtoxml's -1 after a structural error it has reported).

#include <string>
#include <vector>

#include "reference/convertutility/convertutility_streams.hpp"

namespace ades {

// The process's arguments as texts.
std::vector<std::string> commandLineArguments(int argc, const char* const* argv);

int valsubmitMain(const std::vector<std::string>& arguments, const ToolStreams& streams);
int valgeneralMain(const std::vector<std::string>& arguments, const ToolStreams& streams);
int valallMain(const std::vector<std::string>& arguments, const ToolStreams& streams);
int validateMain(const std::vector<std::string>& arguments, const ToolStreams& streams);
int valadesMain(const std::vector<std::string>& arguments, const ToolStreams& streams);

int mpc80coltoxmlMain(const std::vector<std::string>& arguments, const ToolStreams& streams);
int xmltompc80colMain(const std::vector<std::string>& arguments, const ToolStreams& streams);
int psvtoxmlMain(const std::vector<std::string>& arguments, const ToolStreams& streams);
int xmltopsvMain(const std::vector<std::string>& arguments, const ToolStreams& streams);

int jsontoxmlMain(const std::vector<std::string>& arguments, const ToolStreams& streams);
int xmltojsonMain(const std::vector<std::string>& arguments, const ToolStreams& streams);
int readxmlpyMain(const std::vector<std::string>& arguments, const ToolStreams& streams);

using ToolMain = int (*)(const std::vector<std::string>& arguments, const ToolStreams& streams);

// The whole of a tool's process: runs `toolMain` on the process's arguments and standard
// streams and gives its exit status, unless a write to standard output failed at any time; then
// "TOOL: cannot write standard output: REASON" goes to standard error and the status is a
// failure (the tool's own one when it failed already).
int runToolProcess(const std::string& toolName, ToolMain toolMain, int argc, const char* const* argv);

}  // namespace ades
