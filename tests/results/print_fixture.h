// The shell as start-up leaves it, with the shipped printer database in the program directory
// (the test's own directory, also the start directory) and the printer list loaded from it.
#pragma once

#include <filesystem>
#include <string>

#include "results/print/printer_list.h"
#include "shell/base/program_state.h"
#include "tests/shell/shell_fixture.h"

namespace zor::test {

class PrinterTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        std::snprintf(Program.program_directory, sizeof Program.program_directory, "%s",
                      dir.c_str());
        std::snprintf(Program.start_directory, sizeof Program.start_directory, "%s", dir.c_str());
        // a first start: the database, no settings yet
        std::filesystem::remove(dir + "/print.ini");
        reset_printer_state();
        Printers.machine.port_counts = [this] { return ports; };
        messages.clear();
        printer_list_load();
    }
    void TearDown() override {
        reset_printer_state();
        ShellTest::TearDown();
    }

    // Reloads the list as start-up does.
    void reload() {
        reset_printer_state();
        Printers.machine.port_counts = [this] { return ports; };
        printer_list_load();
    }

    print::PortCounts ports{1, 1};
};

} // namespace zor::test
