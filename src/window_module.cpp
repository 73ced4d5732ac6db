// The window module: the windows with their libraries, loaded by the front end only when the
// command line asks for the window (system/window_entry.h).

#include "app/app_main.h"

extern "C" __attribute__((visibility("default"))) int tintlex_window_main(int argc, char** argv,
                                                                          const char* dataFolder) {
    return tintlex::WindowMain(argc, argv, QString::fromUtf8(dataFolder));
}
