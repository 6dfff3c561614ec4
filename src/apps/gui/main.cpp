/*
 * Entry point of the graphical program; its exit status is whatever launch returns.
 */
#include "gui/launch.hpp"

int main(int argc, char** argv) {
    return vantiro::gui::launch(argc, argv);
}
