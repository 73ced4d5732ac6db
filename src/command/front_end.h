#pragma once

// The program's front end: the command line, --print and the other answers given without a
// window, with the core and Qt Core only. The window, with its libraries, is a module loaded
// only when the command line asks for it.

namespace tintlex {

/// Runs the program with its arguments; returns the process's exit status.
int FrontEnd(int argc, char** argv);

} // namespace tintlex
