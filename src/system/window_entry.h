#pragma once

// The one function the window module exports, found by name when the front end loads it:
//   extern "C" int tintlex_window_main(int argc, char** argv, const char* dataFolder)
// It runs the window with the program's arguments and the data folder (UTF-8, ending in "/")
// the front end chose, and returns the process's exit status.

namespace tintlex {

inline constexpr char WindowEntryName[] = "tintlex_window_main";
using WindowEntry = int (*)(int argc, char** argv, const char* dataFolder);

} // namespace tintlex
