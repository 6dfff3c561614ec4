#pragma once
// The desktop program: the main window and Qt's event loop.

namespace vantiro::gui {

// Runs the window until it is closed; gives the process exit status. Command-line arguments
// other than the program name are not passed on: the window takes none.
int launch(char* program_name);

}  // namespace vantiro::gui
