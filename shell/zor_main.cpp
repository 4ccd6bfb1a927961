/*
 * Runs the program on a terminal display; run_zor's result becomes the exit status.
 */
#include "platform/kit/display.h"
#include "shell/startup.h"

int main() {
    auto display = zor::kit::make_terminal_display();
    return zor::run_zor(*display);
}
