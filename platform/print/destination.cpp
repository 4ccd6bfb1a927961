/*
 * Turns a printer entry's Print To text and connection mode into a Destination, and a Destination
 * into the Target that delivers there. destination_for picks the kind first, then completes the
 * path or looks up the device, and settles the encoding last because Auto depends on the kind.
 * make_target maps each kind to a target class without opening anything. Apart from that,
 * count_ports probes the device and sys directories for ports that exist.
 */
#include "platform/print/destination.h"

#include <sys/stat.h>

#include <fstream>

namespace zor::print {

namespace {

bool is_character_device(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

bool port_present(const std::string& dev_dir, const std::string& sys_dir, const std::string& name) {
    if (!is_character_device(dev_dir + "/" + name)) return false;
    std::ifstream type_file(sys_dir + "/class/tty/" + name + "/type");
    // A missing or unreadable type file counts as present, so parallel ports, which have no tty
    // entry, pass; only a type read as 0 rules a node out.
    int type = -1;
    return !(type_file >> type) || type != 0;
}

// Stops at the first gap: with ttyS0, ttyS1 and ttyS3 present the result is 2.
int count_consecutive(const std::string& dev_dir, const std::string& sys_dir,
                      const std::string& stem, int most) {
    int n = 0;
    while (n < most && port_present(dev_dir, sys_dir, stem + std::to_string(n)))
        ++n;
    return n;
}

// With start directory "/home/a", "out.txt" becomes "/home/a/out.txt"; an absolute or empty path
// comes back unchanged.
std::string in_directory(const std::string& start_directory, const std::string& path) {
    if (path.empty() || path.front() == '/' || start_directory.empty()) return path;
    return start_directory.back() == '/' ? start_directory + path : start_directory + "/" + path;
}

} // namespace

const PortMap& standard_port_map() {
    static const PortMap map{{"LPT1:", "/dev/lp0"},
                             {"LPT2:", "/dev/lp1"},
                             {"LPT3:", "/dev/lp2"},
                             {"COM1:", "/dev/ttyS0"},
                             {"COM2:", "/dev/ttyS1"}};
    return map;
}

bool is_port_name(std::string_view print_to) {
    return print_to.starts_with("LPT") || print_to.starts_with("COM");
}

// The whole text must match, colon included: "LPT1" finds nothing in the standard map.
std::string port_device(std::string_view port, const PortMap& ports) {
    for (const PortDevice& p : ports)
        if (p.port == port) return p.device;
    return {};
}

PortCounts count_ports(const std::string& dev_dir, const std::string& sys_dir) {
    return {count_consecutive(dev_dir, sys_dir, "lp", 3),
            count_consecutive(dev_dir, sys_dir, "ttyS", 7)};
}

Encoding resolve_encoding(Encoding encoding, DestinationKind kind) {
    if (encoding != Encoding::Auto) return encoding;
    return kind == DestinationKind::Port || kind == DestinationKind::Device ? Encoding::Cp437
                                                                            : Encoding::Utf8;
}

Destination destination_for(const std::string& print_to, int connection_mode, Encoding encoding,
                            const std::string& start_directory, const PortMap& ports) {
    Destination d;
    // The mode decides before the text does, so a queue called "LPT1:" is still a queue.
    if (connection_mode == kConnectionQueue) {
        d.kind = DestinationKind::Queue;
        d.where = print_to;
    } else if (connection_mode == kConnectionSpoolDirectory) {
        d.kind = DestinationKind::SpoolDirectory;
        d.where =
            print_to.empty() ? temporary_directory() : in_directory(start_directory, print_to);
    } else if (is_port_name(print_to)) {
        d.kind = DestinationKind::Port;
        d.port = print_to;
        // May be empty, as for "LPT9:" with the standard map; the job then fails when DeviceTarget
        // opens, not here.
        d.where = port_device(print_to, ports);
    } else {
        d.where = in_directory(start_directory, print_to);
        // Looked up on the completed path; one that does not exist yet is a file.
        d.kind = is_character_device(d.where) ? DestinationKind::Device : DestinationKind::File;
    }
    d.encoding = resolve_encoding(encoding, d.kind);
    return d;
}

std::unique_ptr<Target> make_target(const Destination& destination,
                                    const SpoolerPrograms& programs) {
    // A Destination filled in by hand may still hold Auto; a settled encoding passes through
    // unchanged.
    const Encoding encoding = resolve_encoding(destination.encoding, destination.kind);
    switch (destination.kind) {
    case DestinationKind::Port:
        return std::make_unique<DeviceTarget>(destination.where, encoding, destination.port);
    case DestinationKind::Device:
        return std::make_unique<DeviceTarget>(destination.where, encoding);
    case DestinationKind::File:
        return std::make_unique<FileTarget>(destination.where, encoding);
    case DestinationKind::SpoolDirectory:
        return std::make_unique<SpoolerTarget>(SpoolerTarget::Via::SpoolDirectory,
                                               destination.where, programs, encoding);
    case DestinationKind::Queue:
        return std::make_unique<SpoolerTarget>(SpoolerTarget::Via::Queue, destination.where,
                                               programs, encoding);
    }
    // Reached only by a kind value outside the enumeration.
    return nullptr;
}

} // namespace zor::print
