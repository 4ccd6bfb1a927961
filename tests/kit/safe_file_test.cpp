// The safe write: the old file is replaced only by a complete new one, and on every other path
// the new file goes and the old one stays byte for byte.
#include "platform/dos/safe_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dos/dos.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

class SafeFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zor_safe_file_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        old_path = dir / "model.txt";
        write(old_path, "THE OLD MODEL\n");
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Every name in the directory but the ones the test made.
    std::vector<std::string> left_over() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string n = e.path().filename().string();
            if (n != "model.txt" && n != "link.txt" && n != "sub") names.push_back(n);
        }
        return names;
    }

    fs::path dir;
    fs::path old_path;
};

TEST_F(SafeFileTest, CommitReplacesTheFileAndKeepsItsPermissionBits) {
    fs::permissions(old_path, fs::perms(0640));
    {
        SafeFile f;
        ASSERT_TRUE(f.open(old_path.c_str()));
        std::fputs("THE NEW MODEL\n", f.stream());
        EXPECT_EQ(read(old_path), "THE OLD MODEL\n"); // nothing written over it yet
        EXPECT_TRUE(f.commit());
    }
    EXPECT_EQ(read(old_path), "THE NEW MODEL\n");
    EXPECT_EQ(fs::status(old_path).permissions(), fs::perms(0640));
    EXPECT_TRUE(left_over().empty());
}

TEST_F(SafeFileTest, ANewFileGetsWhatTheUmaskLeaves) {
    const mode_t mask = ::umask(027);
    {
        SafeFile f;
        ASSERT_TRUE(f.open((dir / "new.txt").c_str()));
        std::fputs("x", f.stream());
        EXPECT_TRUE(f.commit());
    }
    ::umask(mask);
    EXPECT_EQ(read(dir / "new.txt"), "x");
    EXPECT_EQ(fs::status(dir / "new.txt").permissions(), fs::perms(0640));
    fs::remove(dir / "new.txt");
    EXPECT_TRUE(left_over().empty());
}

// Every way out that does not commit: the old file is untouched and the new one is gone.
TEST_F(SafeFileTest, EveryOtherPathLeavesTheOldFile) {
    {
        SafeFile f;
        ASSERT_TRUE(f.open(old_path.c_str()));
        std::fputs("HALF A MO", f.stream());
        EXPECT_EQ(left_over().size(), 1u); // the new file, beside the old one
    }                                      // destroyed without commit
    EXPECT_EQ(read(old_path), "THE OLD MODEL\n");
    EXPECT_TRUE(left_over().empty());

    SafeFile g;
    ASSERT_TRUE(g.open(old_path.c_str()));
    std::fputs("HALF A MO", g.stream());
    g.abandon();
    EXPECT_FALSE(g.commit());
    EXPECT_EQ(read(old_path), "THE OLD MODEL\n");
    EXPECT_TRUE(left_over().empty());

    // What the fatal-signal handler does: the new file goes, and the save cannot commit.
    SafeFile h;
    ASSERT_TRUE(h.open(old_path.c_str()));
    std::fputs("HALF A MO", h.stream());
    abandon_pending_save();
    EXPECT_TRUE(left_over().empty());
    EXPECT_FALSE(h.commit());
    EXPECT_EQ(read(old_path), "THE OLD MODEL\n");
    EXPECT_TRUE(left_over().empty());
}

TEST_F(SafeFileTest, ALinkKeepsBeingALinkAndItsTargetIsReplaced) {
    fs::create_directory(dir / "sub");
    fs::rename(old_path, dir / "sub" / "real.txt");
    fs::create_symlink("sub/real.txt", dir / "link.txt");
    SafeFile f;
    ASSERT_TRUE(f.open((dir / "link.txt").c_str()));
    std::fputs("NEW", f.stream());
    EXPECT_TRUE(f.commit());
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(read(dir / "sub" / "real.txt"), "NEW");
    EXPECT_EQ(f.directory(), (dir / "sub").string());
    EXPECT_TRUE(left_over().empty());
}

TEST_F(SafeFileTest, NoDirectoryNoFile) {
    SafeFile f;
    EXPECT_FALSE(f.open((dir / "missing" / "m.txt").c_str()));
    EXPECT_EQ(f.error(), ENOENT);
    EXPECT_EQ(f.stream(), nullptr);
    EXPECT_FALSE(f.open(dir.c_str())); // a directory is no file to write
    EXPECT_EQ(f.error(), EISDIR);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A device is written as it is, never replaced by a file.
TEST_F(SafeFileTest, ADeviceIsWrittenInPlace) {
    if (!fs::exists("/dev/full") || !fs::is_character_file("/dev/full")) GTEST_SKIP();
    SafeFile f;
    ASSERT_TRUE(f.open("/dev/full"));
    std::fputs("x", f.stream());
    EXPECT_FALSE(f.commit());
    EXPECT_EQ(f.error(), ENOSPC);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Beyond the file-size limit (with SIGXFSZ ignored, as the programs do) the writes fail with
// EFBIG, and the commit fails; the old file is untouched. In a child: the limit stays there.
TEST_F(SafeFileTest, AFileSizeLimitFailsTheCommit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = old_path.string();
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = 8192;
            setrlimit(RLIMIT_FSIZE, &limit);
            SafeFile f;
            if (!f.open(path.c_str())) std::_Exit(2);
            for (int i = 0; i < 1000; ++i)
                std::fputs("0123456789012345678901234567890123456789\n", f.stream());
            const bool committed = f.commit();
            std::_Exit(!committed && f.error() != 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(read(old_path), "THE OLD MODEL\n");
    EXPECT_TRUE(left_over().empty());
}

// Large files: the new file's bytes go to the disk in steps while it is written, and the old one
// is let go of on a helper thread. Every byte arrives in order, the old file stays readable to
// whoever holds it, and a save that fails part way still leaves the old file whole.
std::string numbered_lines(int count, const char* tag) {
    std::string text;
    char line[64];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "%s %09d %s\n", tag, i, i % 7 ? "" : "and a longer line");
        text += line;
    }
    return text;
}

TEST_F(SafeFileTest, ALargeFileIsReplacedByEveryByteOfTheNewOne) {
    const std::string old_text = numbered_lines(400000, "OLD"); // over 8 MB
    const std::string new_text = numbered_lines(900000, "NEW"); // over twice the disk step
    write(old_path, old_text);
    fs::permissions(old_path, fs::perms(0604));
    std::ifstream held(old_path);
    {
        SafeFile f;
        ASSERT_TRUE(f.open(old_path.c_str()));
        // pieces of every size, some beyond the stream's buffer
        std::size_t at = 0;
        for (std::size_t piece = 1; at < new_text.size(); piece = piece * 3 % 200003 + 1) {
            const std::size_t n = std::min(piece, new_text.size() - at);
            ASSERT_EQ(std::fwrite(new_text.data() + at, 1, n, f.stream()), n);
            at += n;
        }
        EXPECT_EQ(read(old_path), old_text);
        EXPECT_TRUE(f.commit());
    }
    EXPECT_EQ(read(old_path), new_text);
    EXPECT_EQ(fs::status(old_path).permissions(), fs::perms(0604));
    EXPECT_TRUE(left_over().empty());
    std::stringstream before;
    before << held.rdbuf();
    EXPECT_EQ(before.str(), old_text);
}

TEST_F(SafeFileTest, ALargeSaveBeyondTheFileSizeLimitLeavesTheOldFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string old_text = numbered_lines(400000, "OLD");
    write(old_path, old_text);
    const std::string path = old_path.string();
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = 20 << 20; // past the first disk steps
            setrlimit(RLIMIT_FSIZE, &limit);
            SafeFile f;
            if (!f.open(path.c_str())) std::_Exit(2);
            const std::string line(1000, 'x');
            for (int i = 0; i < 30000; ++i)
                std::fwrite(line.data(), 1, line.size(), f.stream());
            const bool committed = f.commit();
            std::_Exit(!committed && f.error() == EFBIG ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(read(old_path), old_text);
    EXPECT_TRUE(left_over().empty());
}

TEST(SameFile, NamesOfOneFile) {
    char pattern[] = "/tmp/zor_same_file_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path d = pattern;
    std::ofstream(d / "a.txt") << "a";
    fs::create_symlink("a.txt", d / "b.txt");
    EXPECT_TRUE(same_file((d / "a.txt").string(), (d / "b.txt").string()));
    EXPECT_TRUE(same_file((d / "a.txt").string(), (d / "." / "a.txt").string()));
    EXPECT_FALSE(same_file((d / "a.txt").string(), (d / "c.txt").string()));
    EXPECT_TRUE(same_file("no such", "no such"));
    fs::remove_all(d);
}

} // namespace
} // namespace zor
