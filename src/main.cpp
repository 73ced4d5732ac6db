#include <cstdio>

int main() {
    std::fputs("tintlex: the main window is not built yet.\n", stderr);
    return 1;
}
