/*
 * Checks how a print destination is chosen and how a job's bytes reach a device. destination_for
 * turns a name, a connection mode and an encoding into a Destination; a target made from it, or
 * built directly, is then driven by run_print_job with a page function and an abort poll.
 * Pseudo-terminals, /dev/null, /dev/full and plain files take the place of printers, so success,
 * failure, stalling and abort can all be brought about without hardware.
 */
#include "platform/print/destination.h"
#include "platform/print/target.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/print/job.h"
#include "tests/print/print_fixture.h"

namespace zor::print {
namespace {

using test::read_file;
using test::write_file;

// A poll result of 0 means that no abort key was pressed, so the job runs to its end.
const AbortPoll kNoAbort = [] { return 0; };

void framed_page(PrintJob& job) {
    job.text("\xDA\xC4\xBF\n\xB3%s\xB3\n\xC0\xC4\xD9\n\f");
}
// Has to stay the same text as in framed_page, since the tests compare it with what arrived. The
// %s in it must come out as written, not be taken as a format.
const std::string kFramedPage = "\xDA\xC4\xBF\n\xB3%s\xB3\n\xC0\xC4\xD9\n\f";

// A pseudo-terminal standing for a serial port set to pass bytes unchanged.
class Pty {
  public:
    // Any failure leaves one of the descriptors unset, so a test must assert ok() before it uses
    // the port.
    Pty() {
        master_ = UniqueFd(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
        if (!master_ || grantpt(master_.get()) != 0 || unlockpt(master_.get()) != 0) return;
        slave_path_ = ptsname(master_.get());
        // Held open so that the port keeps its settings between the target's open and close.
        slave_ = UniqueFd(::open(slave_path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
        // Without raw mode the terminal's output processing could turn each "\n" into "\r\n", and
        // the bytes read back would differ from those sent.
        termios raw{};
        tcgetattr(slave_.get(), &raw);
        cfmakeraw(&raw);
        tcsetattr(slave_.get(), TCSANOW, &raw);
    }
    bool ok() const { return master_ && slave_; }
    const std::string& port_path() const { return slave_path_; }
    // Because slave_ stays open, the master sees no end of file when the target closes the port.
    // Reading therefore ends once nothing has arrived for 100 ms, so this is to be called after
    // the job has finished.
    std::string read_all() {
        std::string out;
        char buffer[4096];
        pollfd ready{master_.get(), POLLIN, 0};
        while (::poll(&ready, 1, 100) > 0) {
            const ssize_t n = ::read(master_.get(), buffer, sizeof buffer);
            if (n <= 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }

  private:
    UniqueFd master_;
    UniqueFd slave_;
    std::string slave_path_;
};

class DeviceTest : public test::PrintDirTest {};

TEST_F(DeviceTest, APortMappedToAPtyGetsTheCp437Bytes) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    // LPT1: leads elsewhere, so the page reaches the pty only if the name LPT2: is really looked
    // up in this map.
    const PortMap ports{{"LPT1:", "/dev/null"}, {"LPT2:", pty.port_path()}};
    const Destination d =
        destination_for("LPT2:", kConnectionPortOrFile, Encoding::Auto, dir, ports);
    EXPECT_EQ(d.kind, DestinationKind::Port);
    EXPECT_EQ(d.encoding, Encoding::Cp437);
    const auto target = make_target(d);
    EXPECT_TRUE(run_print_job(*target, kNoAbort, framed_page).printed());
    EXPECT_EQ(pty.read_all(), kFramedPage);
}

TEST_F(DeviceTest, ADeviceOnNullOrOnAFileTakesTheRawBytes) {
    DeviceTarget null_device("/dev/null", Encoding::Cp437);
    EXPECT_TRUE(run_print_job(null_device, kNoAbort, framed_page).printed());

    const std::string file = path("port");
    // The file is made beforehand because a device target does not create its path; the missing
    // lp1 in the next test fails to open.
    write_file(file, "");
    DeviceTarget file_device(file, Encoding::Cp437);
    EXPECT_TRUE(run_print_job(file_device, kNoAbort, framed_page).printed());
    EXPECT_EQ(read_file(file), kFramedPage);
}

TEST_F(DeviceTest, ADeviceThatCannotBeOpenedOrWrittenIsAFatalCondition) {
    struct Case {
        std::string port;
        std::string device;
        std::string message;
    };
    // Three ways to fail: a path that does not exist, a port with no device behind it, where the
    // message names the port, and /dev/full, which opens normally but refuses every write with "No
    // space left on device".
    const Case cases[] = {
        {"LPT2:", path("lp1"),
         "PRINT ERROR: cannot open " + path("lp1") + ": No such file or directory"},
        {"LPT4:", "", "PRINT ERROR: no device for port LPT4:"},
        {"COM3:", "", "PRINT ERROR: no device for port COM3:"},
        {"", "/dev/full", "PRINT ERROR: cannot write to /dev/full: No space left on device"},
    };
    for (const Case& c : cases) {
        DeviceTarget target(c.device, Encoding::Cp437, c.port);
        const JobResult result = run_print_job(target, kNoAbort, framed_page);
        EXPECT_EQ(result.status, JobStatus::Failed) << c.port << c.device;
        EXPECT_EQ(result.message, c.message);
    }
}

TEST_F(DeviceTest, APortThatTakesNothingFailsAfterTheStallLimit) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    DeviceTarget target(pty.port_path(), Encoding::Cp437);
    // Set before the job starts, and kept short so that the test does not wait long. The limit
    // appears in the expected message as 200 ms.
    target.stall_limit = std::chrono::milliseconds(200);
    // Far more than a pty buffers while nobody reads it.
    const std::string page(4 << 20, 'x');
    const JobResult result =
        run_print_job(target, kNoAbort, [&](PrintJob& job) { job.text(page); });
    EXPECT_EQ(result.status, JobStatus::Failed);
    EXPECT_EQ(result.message, "PRINT ERROR: " + pty.port_path() + " took nothing for 200 ms");
}

TEST_F(DeviceTest, AbortKeysAreSeenWhileAPortTakesNothing) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    DeviceTarget target(pty.port_path(), Encoding::Cp437);
    int polls_while_waiting = 0;
    bool delivering = false;
    const std::string page(4 << 20, 'x');
    // Polls made while the page is still being built answer 0 and are not counted, because
    // delivering is false and the && stops there. Once the page function has returned, the fifth
    // poll reports Ctrl-Break. Nobody reads the pty, so the job can only get that far if it goes
    // on polling while its output is blocked; ending as Aborted and not Failed shows that the key
    // came before the stall limit.
    const JobResult result = run_print_job(
        target, [&] { return delivering && ++polls_while_waiting == 5 ? kAbortCtrlBreak : 0; },
        [&](PrintJob& job) {
            job.text(page);
            delivering = true;
        });
    EXPECT_EQ(result.status, JobStatus::Aborted);
    EXPECT_EQ(result.abort_code, kAbortCtrlBreak);
}

TEST_F(DeviceTest, DestinationsFollowTheConnectionAndTheText) {
    // The link makes "printer" a name in the test's directory that leads to a character device,
    // which is what sets it apart from file.prt.
    symlink("/dev/null", path("printer").c_str());
    mkdir(path("spool").c_str(), 0755);
    const std::string tmp = temporary_directory();
    struct Case {
        std::string print_to;
        int mode;
        Encoding encoding;
        DestinationKind kind;
        std::string where;
        Encoding resolved;
    };
    // Auto becomes Cp437 for ports and devices and Utf8 for files, spool directories and queues,
    // while an encoding asked for by name is kept. LPT9 still counts as a port although no device
    // belongs to it, so its place is empty; lower-case lpt1: is an ordinary file name. An empty
    // name means the temporary directory in mode 3 and stays empty in mode 4, and a queue name is
    // passed on unchanged, blanks and semicolon included.
    const Case cases[] = {
        {"file.prt", 2, Encoding::Auto, DestinationKind::File, path("file.prt"), Encoding::Utf8},
        {"/abs/Out File.prt", 2, Encoding::Cp437, DestinationKind::File, "/abs/Out File.prt",
         Encoding::Cp437},
        {"printer", 2, Encoding::Auto, DestinationKind::Device, path("printer"), Encoding::Cp437},
        {"printer", 2, Encoding::Utf8, DestinationKind::Device, path("printer"), Encoding::Utf8},
        {"LPT1:", 2, Encoding::Auto, DestinationKind::Port, "/dev/lp0", Encoding::Cp437},
        {"COM2:", 2, Encoding::Auto, DestinationKind::Port, "/dev/ttyS1", Encoding::Cp437},
        {"LPT9", 2, Encoding::Auto, DestinationKind::Port, "", Encoding::Cp437},
        {"lpt1:", 2, Encoding::Auto, DestinationKind::File, path("lpt1:"), Encoding::Utf8},
        {"file.prt", 7, Encoding::Auto, DestinationKind::File, path("file.prt"), Encoding::Utf8},
        {"spool", 3, Encoding::Auto, DestinationKind::SpoolDirectory, path("spool"),
         Encoding::Utf8},
        {"", 3, Encoding::Auto, DestinationKind::SpoolDirectory, tmp, Encoding::Utf8},
        {"a b;rm x", 4, Encoding::Auto, DestinationKind::Queue, "a b;rm x", Encoding::Utf8},
        {"office", 4, Encoding::Cp437, DestinationKind::Queue, "office", Encoding::Cp437},
        {"", 4, Encoding::Auto, DestinationKind::Queue, "", Encoding::Utf8},
    };
    for (const Case& c : cases) {
        const Destination d = destination_for(c.print_to, c.mode, c.encoding, dir);
        EXPECT_EQ(d.kind, c.kind) << c.print_to << " " << c.mode;
        EXPECT_EQ(d.where, c.where) << c.print_to << " " << c.mode;
        EXPECT_EQ(d.encoding, c.resolved) << c.print_to << " " << c.mode;
    }
    EXPECT_EQ(destination_for("LPT3:", 2, Encoding::Auto, dir).port, "LPT3:");
    // With an empty directory a relative name is left as it is, with no slash put before it.
    EXPECT_EQ(destination_for("file.prt", 2, Encoding::Auto, "").where, "file.prt");
}

TEST_F(DeviceTest, PortsPresentAreTheConsecutiveDevicesWithAPortBehindThem) {
    const std::string dev = path("dev");
    const std::string sys = path("sys");
    mkdir(dev.c_str(), 0755);
    for (const char* name : {"lp0", "lp1", "lp3", "ttyS0", "ttyS1", "ttyS2"})
        symlink("/dev/null", (dev + "/" + name).c_str());
    write_file(dev + "/lp2", ""); // a plain file is no port
    std::filesystem::create_directories(sys + "/class/tty/ttyS0");
    std::filesystem::create_directories(sys + "/class/tty/ttyS1");
    write_file(sys + "/class/tty/ttyS0/type", "4\n");
    write_file(sys + "/class/tty/ttyS1/type", "0\n"); // a node with no hardware
    // lp0 and lp1 count, the plain file lp2 ends the row, and so lp3 is left out although it leads
    // to a device: 2 parallel ports. ttyS0 has a type other than 0 and counts, ttyS1 has type 0
    // and does not, and ttyS2 has no type file at all: 1 serial port.
    const PortCounts counts = count_ports(dev, sys);
    EXPECT_EQ(counts.parallel, 2);
    EXPECT_EQ(counts.serial, 1);

    // The entries under sys are still there, so this shows that they count for nothing without a
    // device node.
    const PortCounts none = count_ports(path("nothing"), sys);
    EXPECT_EQ(none.parallel, 0);
    EXPECT_EQ(none.serial, 0);
}

// A name is recognised by its first letters alone, so LPTX is a port name, but finding its device
// takes an exact entry in the map: LPT1 without the colon gives an empty path, as does COM3:,
// which the standard map does not hold.
TEST(PortNames, OnlyUpperCaseLptAndComArePorts) {
    EXPECT_TRUE(is_port_name("LPT1:"));
    EXPECT_TRUE(is_port_name("COM2:"));
    EXPECT_TRUE(is_port_name("LPTX"));
    EXPECT_FALSE(is_port_name("lpt1:"));
    EXPECT_FALSE(is_port_name(" LPT1:"));
    EXPECT_FALSE(is_port_name("file.prt"));
    EXPECT_EQ(port_device("LPT3:", standard_port_map()), "/dev/lp2");
    EXPECT_EQ(port_device("COM1:", standard_port_map()), "/dev/ttyS0");
    EXPECT_EQ(port_device("LPT1", standard_port_map()), "");
    EXPECT_EQ(port_device("COM3:", standard_port_map()), "");
}

} // namespace
} // namespace zor::print
