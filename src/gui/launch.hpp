#pragma once
// The desktop program: the main window and Qt's event loop.

namespace vantiro::gui {

// Runs the window until it is closed; gives the process exit status. The command line takes
// Qt's own options, --help, --version and one optional file, which the window opens at start.
int launch(int argc, char** argv);

}  // namespace vantiro::gui
