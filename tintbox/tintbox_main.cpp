#include "tintbox/tintbox.h"

#include <unistd.h>

int main(int argc, char* argv[]) {
    zor::TerminalPaletteDevice terminal(zor::standard_output_family());
    int status = zor::palette_utility_main(argc, argv, terminal);
    terminal.write_to(STDOUT_FILENO);
    return status;
}
