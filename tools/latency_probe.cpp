// Measures, on a running X server, how long the program takes from an input event to the first
// changed pixel of its preview area: key strokes into the text box and steps of a drag along
// a channel bar, sent through XTEST. Run by scripts/latency, which starts the server and the
// program; prints one table row per measurement.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Rect {
    int x, y, width, height;
};

// Places in the main window's client area, in pixels.
constexpr Rect PreviewArea{32, 8, 489, 27};
constexpr int TextBoxX = 64 + 200, TextBoxY = 53 + 9;
constexpr int LeftSwatchX = 56 + 16, LeftSwatchY = 104 + 16;
constexpr int RedBarLeft = 52 + 16 + 2, RedBarY = 168 + 4 + 4, RedBarWidth = 128;

Display* display = nullptr;
Window root = 0;
int originX = 0, originY = 0;

Window FindWindow(Window window, const char* prefix) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        const bool match = std::strncmp(name, prefix, std::strlen(prefix)) == 0;
        XFree(name);
        if (match) {
            return window;
        }
    }
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &rootReturn, &parent, &children, &count) == 0) {
        return 0;
    }
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        found = FindWindow(children[i], prefix);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

std::vector<char> Grab(const Rect& rect) {
    XImage* image = XGetImage(display, root, originX + rect.x, originY + rect.y,
                              static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height),
                              AllPlanes, ZPixmap);
    std::vector<char> bytes(image->data,
                            image->data + static_cast<std::size_t>(image->bytes_per_line) *
                                              static_cast<std::size_t>(image->height));
    XDestroyImage(image);
    return bytes;
}

// Waits until the area has stopped changing.
void Settle() {
    std::vector<char> last = Grab(PreviewArea);
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::vector<char> now = Grab(PreviewArea);
        if (now == last) {
            return;
        }
        last = std::move(now);
    }
}

// Sends the event and returns the milliseconds to the first changed pixel, or -1.
template <typename Send> double Measure(Send send) {
    const std::vector<char> before = Grab(PreviewArea);
    const auto start = Clock::now();
    send();
    XFlush(display);
    for (;;) {
        if (Grab(PreviewArea) != before) {
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (Clock::now() - start > std::chrono::seconds(2)) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

void Key(KeySym symbol, bool control = false) {
    const KeyCode controlKey = XKeysymToKeycode(display, XK_Control_L);
    if (control) {
        XTestFakeKeyEvent(display, controlKey, True, CurrentTime);
    }
    const KeyCode code = XKeysymToKeycode(display, symbol);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (control) {
        XTestFakeKeyEvent(display, controlKey, False, CurrentTime);
    }
}

void Click(int x, int y) {
    XTestFakeMotionEvent(display, -1, originX + x, originY + y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

void TypeText(int length) {
    Click(TextBoxX, TextBoxY);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // focus and activation
    Key(XK_a, true);                                             // select all, then type over it
    for (int i = 0; i < length; ++i) {
        Key(XK_a + i % 26);
    }
    XFlush(display);
    Settle();
}

void Report(const char* what, std::vector<double> times) {
    const auto misses = std::count(times.begin(), times.end(), -1.0);
    times.erase(std::remove(times.begin(), times.end(), -1.0), times.end());
    if (times.empty()) {
        std::printf("| %s | no change seen | | | %zu missed |\n", what,
                    static_cast<std::size_t>(misses));
        return;
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(q * times.size()))];
    };
    std::printf("| %s | %.2f ms | %.2f ms | %.2f ms | %zu |\n", what, at(0.5), at(0.95),
                times.back(), times.size());
    if (misses > 0) {
        std::printf("|   (%zu events changed nothing within 2 s) | | | | |\n",
                    static_cast<std::size_t>(misses));
    }
    std::fflush(stdout);
}

void MeasureKeys(int length, int events, const char* what) {
    TypeText(length);
    std::vector<double> times;
    for (int i = 0; i < events; ++i) {
        // Alternately one more character and one less: the text stays at its length.
        times.push_back(Measure([&] { Key(i % 2 == 0 ? XK_x : XK_BackSpace); }));
        Settle();
    }
    Report(what, times);
}

void MeasureDrag(int length, int events, const char* what) {
    TypeText(length);
    Click(LeftSwatchX, LeftSwatchY); // the left colour is current: the red bar changes the text
    Settle();
    int x = 8;
    XTestFakeMotionEvent(display, -1, originX + RedBarLeft + x, originY + RedBarY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    Settle();
    int direction = 1;
    std::vector<double> times;
    for (int i = 0; i < events; ++i) {
        if (x + direction < 4 || x + direction > RedBarWidth - 4) {
            direction = -direction;
        }
        x += direction;
        times.push_back(Measure([&] {
            XTestFakeMotionEvent(display, -1, originX + RedBarLeft + x, originY + RedBarY,
                                 CurrentTime);
        }));
        Settle();
    }
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    Settle();
    Report(what, times);
}

// Starts the program `runs` times and reports how long each took from the start of the
// process to its main window being on the screen.
int MeasureStartUp(const char* program, int runs) {
    root = DefaultRootWindow(display);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        const pid_t child = fork();
        if (child == 0) {
            execl(program, program, static_cast<char*>(nullptr));
            _exit(127);
        }
        Window window = 0;
        while (window == 0 && Clock::now() - start < std::chrono::seconds(20)) {
            window = FindWindow(root, "Tintlex Ver");
            if (window != 0) {
                XWindowAttributes attributes{};
                XGetWindowAttributes(display, window, &attributes);
                if (attributes.map_state != IsViewable) {
                    window = 0;
                }
            }
            if (window == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        }
        times.push_back(
            window == 0 ? -1.0
                        : std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    std::printf("| event | p50 | p95 | max | runs |\n|---|---|---|---|---|\n");
    Report("start of the process to the main window on the screen", times);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    display = XOpenDisplay(nullptr);
    if (argc > 2 && std::strcmp(argv[1], "--startup") == 0) {
        if (display == nullptr) {
            std::fputs("latency_probe: cannot open the display\n", stderr);
            return 1;
        }
        return MeasureStartUp(argv[2], argc > 3 ? std::atoi(argv[3]) : 15);
    }
    const int events = argc > 1 ? std::atoi(argv[1]) : 120;
    if (display == nullptr) {
        std::fputs("latency_probe: cannot open the display\n", stderr);
        return 1;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::fputs("latency_probe: the server has no XTEST\n", stderr);
        return 1;
    }
    root = DefaultRootWindow(display);
    Window window = 0;
    for (int attempt = 0; attempt < 100 && window == 0; ++attempt) {
        window = FindWindow(root, "Tintlex Ver");
        if (window == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    if (window == 0) {
        std::fputs("latency_probe: the main window did not appear\n", stderr);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Window child = 0;
    XTranslateCoordinates(display, window, root, 0, 0, &originX, &originY, &child);
    // Without a window manager the first click only activates the window.
    Click(TextBoxX, TextBoxY);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    std::printf("| event | p50 | p95 | max | events |\n|---|---|---|---|---|\n");
    MeasureKeys(10, events, "a key into the text box, 10-character text");
    MeasureKeys(99, events, "a key into the text box, 99/100-character text");
    MeasureDrag(10, events, "one step of a drag along a channel bar, 10-character text");
    MeasureDrag(99, events, "one step of a drag along a channel bar, 99-character text");
    XCloseDisplay(display);
    return 0;
}
