// Where a printer's connection sends a job: the printer entry's Print To text and connection mode
// become a destination, and a destination becomes a target.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/target.h"

namespace zor::print {

// The connection modes of a printer entry.
constexpr int kConnectionPortOrFile = 2; // a port when Print To begins with "LPT" or "COM"
constexpr int kConnectionSpoolDirectory = 3;
constexpr int kConnectionQueue = 4;

enum class DestinationKind {
    Port,           // "LPT1:" ... "COM2:", through the port map
    Device,         // a character device named by its path
    File,           // appended to
    SpoolDirectory, // a spool file there, printed by the spooler
    Queue,          // fed to the spooler; empty: the default printer
};

struct Destination {
    DestinationKind kind = DestinationKind::File;
    std::string where;                   // device or file path, spool directory or queue name
    std::string port;                    // Port: the port text
    Encoding encoding = Encoding::Cp437; // never Auto
};

// The devices behind the port names. A port text outside the map has no device.
struct PortDevice {
    std::string port;
    std::string device;
};
using PortMap = std::vector<PortDevice>;

// LPT1: to LPT3: on /dev/lp0 to /dev/lp2, COM1: and COM2: on /dev/ttyS0 and /dev/ttyS1.
const PortMap& standard_port_map();

// Print To texts that name a port: those beginning with upper-case "LPT" or "COM".
bool is_port_name(std::string_view print_to);

// The device of a port text; empty when it has none.
std::string port_device(std::string_view port, const PortMap& ports);

// The ports present: the consecutive character devices lp0, lp1 ... and ttyS0, ttyS1 ... under
// dev_dir, without those whose serial type under sys_dir (class/tty/NAME/type) is 0 (a node with
// no port behind it). At most 3 parallel and 7 serial ports, as a PC counts them.
struct PortCounts {
    int parallel = 0;
    int serial = 0;
};
PortCounts count_ports(const std::string& dev_dir = "/dev", const std::string& sys_dir = "/sys");

// Auto is code page 437 for ports and devices, UTF-8 for files and spoolers.
Encoding resolve_encoding(Encoding encoding, DestinationKind kind);

// The destination of a printer entry. A relative file or spool directory is taken in
// start_directory (when it is not empty); an empty spool directory is the temporary directory.
// A mode-2 text that names an existing character device is that device; a mode outside 2 to 4
// counts as 2.
Destination destination_for(const std::string& print_to, int connection_mode, Encoding encoding,
                            const std::string& start_directory,
                            const PortMap& ports = standard_port_map());

std::unique_ptr<Target> make_target(const Destination& destination,
                                    const SpoolerPrograms& programs = {});

} // namespace zor::print
