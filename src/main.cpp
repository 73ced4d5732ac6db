#include "command/front_end.h"

int main(int argc, char** argv) {
    return tintlex::FrontEnd(argc, argv);
}
