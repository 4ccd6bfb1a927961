/*
 * Checks the layer rules at three levels: single file and target pairs put to include_allowed,
 * whole trees given to check_tree and drop_pending, and the checker program run on the same trees
 * for its output and status. The tree tests share a fixture that writes a small project with no
 * violations before each test; a test then adds the files that break the order, so whatever is
 * found comes from its own additions.
 */
#include "layer_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace zor::layers {
namespace {

namespace fs = std::filesystem;

TEST(LayerRules, WhoMayIncludeWhat) {
    struct Case {
        const char* file;
        const char* target;
        bool allowed;
    };
    // The dialog files of core gain the kit and nothing more: reader_dialogs.cpp may include
    // platform/kit/kit.h but is still refused shell/menu.h.
    const Case cases[] = {
        {"platform/kit/window.cpp", "platform/kit/screen.h", true},
        {"platform/kit/window.cpp", "platform/dos/dos.h", false},
        {"platform/dos/dos.cpp", "shell/base/format.h", false},
        {"platform/print/job.cpp", "platform/print/job.h", true},
        {"platform/print/job.cpp", "platform/kit/kit.h", false},
        {"platform/print/cp437.cpp", "platform/codepage/cp437.h", true},
        {"platform/kit/screen.cpp", "platform/codepage/cp437.h", true},
        {"platform/codepage/cp437.cpp", "platform/kit/screen.h", false},
        {"shell/base/messages.cpp", "platform/kit/kit.h", true},
        {"shell/base/messages.cpp", "platform/print/job.h", true},
        {"shell/base/messages.cpp", "core/model/model.h", false},
        {"shell/base/messages.cpp", "shell/menu.h", false},
        {"core/model/model.cpp", "shell/base/format.h", true},
        {"core/model/model.cpp", "platform/dos/dos.h", true},
        {"core/model/model.cpp", "platform/kit/kit.h", false},
        {"core/files/reader_dialogs.cpp", "platform/kit/kit.h", true},
        {"core/files/reader_dialogs.h", "platform/kit/window.h", true},
        {"core/files/reader_dialogs.cpp", "shell/menu.h", false},
        {"core/eval/evaluate.cpp", "results/graphs/graph.h", false},
        {"results/graphs/graph.cpp", "core/model/model.h", true},
        {"results/graphs/graph.cpp", "platform/kit/kit.h", true},
        {"results/graphs/graph.cpp", "shell/menu.h", false},
        {"shell/menu.cpp", "results/graphs/graph.h", true},
        {"tintbox/tintbox.cpp", "tintbox/palette_file.h", true},
        {"tintbox/tintbox.cpp", "platform/kit/kit.h", false},
        {"tests/kit/list_test.cpp", "shell/menu.h", true},
        {"bench/eval_bench.cpp", "core/eval/evaluate.h", true},
    };
    for (const Case& c : cases) {
        std::string rule;
        EXPECT_EQ(include_allowed(c.file, c.target, &rule), c.allowed) << c.file << " " << c.target;
        // The rule text must be filled exactly when the include is refused, since the report
        // prints it.
        EXPECT_EQ(rule.empty(), c.allowed) << c.file;
    }
}

// A small project tree in a fresh temporary folder, removed again.
class LayerTree : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("zor_layers_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The test's name in the path keeps the tests of this fixture apart; this clears what an
        // interrupted run may have left under the same name, which would otherwise be checked too.
        fs::remove_all(root);
        put("core/model/model.h", "#pragma once\n#include \"shell/base/format.h\"\n");
        // Neither include names a file of the tree: the first is in angle brackets, the second
        // begins with no project folder and has no such file beside it. Both must be passed over.
        put("shell/base/format.h", "#pragma once\n#include <cstdio>\n#include \"gtest/x.h\"\n");
        put("tintbox/tintbox.cpp", "#include \"palette.h\"\n");
        put("tintbox/palette.h", "#pragma once\n");
    }
    void TearDown() override { fs::remove_all(root); }

    void put(const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // check reads it.
        std::ofstream(root / file) << text;
    }

    // The checker program's output and exit status on the tree.
    std::string run_checker(const std::string& pending, int* status) {
        std::string command = std::string(ZOR_LAYER_CHECK) + " " + root.string();
        if (!pending.empty()) command += " " + (root / pending).string();
        // The pointer closes the pipe if something throws on the way. At the end release() hands
        // the pipe over, so that pclose runs once and its result can be kept. That result is a
        // wait status, not the bare exit code (exit 1 commonly reads as 256), so the tests only
        // compare it with zero. Only standard output is captured.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string out;
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe.get()))
            out += buffer.data();
        *status = pclose(pipe.release());
        return out;
    }

    fs::path root;
};

TEST_F(LayerTree, KeptOrderHasNoViolation) {
    EXPECT_TRUE(check_tree(root).empty());
    int status = 0;
    EXPECT_EQ(run_checker("", &status), "layer order kept\n");
    EXPECT_EQ(status, 0);
}

TEST_F(LayerTree, WrongIncludeNamesFileLineAndInclude) {
    put("shell/base/messages.cpp",
        "#include \"shell/base/format.h\"\n\n  #  include \"core/model/model.h\"\n");
    put("tintbox/colours.cpp", "#include \"../platform/kit/kit.h\"\n");
    // This file has to exist: the include above begins with no project folder, so it is resolved
    // beside tintbox/colours.cpp, and without a file there it would pass as a library's header.
    put("platform/kit/kit.h", "#pragma once\n");
    const std::vector<Violation> found = check_tree(root);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].file, "shell/base/messages.cpp");
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].include, "core/model/model.h");
    EXPECT_EQ(found[1].file, "tintbox/colours.cpp");
    EXPECT_EQ(found[1].include, "../platform/kit/kit.h");

    int status = 0;
    const std::string out = run_checker("", &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(
        out.find("shell/base/messages.cpp:3: #include \"core/model/model.h\" breaks the layer "
                 "order: shell/base/ includes only shell/base/ and platform/"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("tintbox/colours.cpp:1: #include \"../platform/kit/kit.h\""),
              std::string::npos)
        << out;
}

// Two files of the same folder hold the same include, so only the "_dialogs" ending of the name
// can make the difference.
TEST_F(LayerTree, KitOnlyFromTheCoreDialogFiles) {
    put("platform/kit/kit.h", "#pragma once\n");
    put("core/files/reader_dialogs.cpp", "#include \"platform/kit/kit.h\"\n");
    put("core/files/reader.cpp", "#include \"platform/kit/kit.h\"\n");
    const std::vector<Violation> found = check_tree(root);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, "core/files/reader.cpp");
}

TEST_F(LayerTree, PendingEntriesExcuseTheirIncludeAndMustGoOnceMended) {
    put("core/eval/run.cpp", "#include \"platform/kit/kit.h\"\n");
    // The first entry matches the include just written and removes its violation. The second names
    // a file that the tree does not hold, so it must come back as stale, without its trailing
    // comment.
    put("pending.txt", "# waiting\ncore/eval/run.cpp platform/kit/kit.h\n"
                       "core/whatif/gone.cpp platform/kit/kit.h # moved already\n");
    std::vector<Violation> found = check_tree(root);
    const std::vector<Pending> stale = drop_pending(found, read_pending(root / "pending.txt"));
    EXPECT_TRUE(found.empty());
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_EQ(stale[0].file, "core/whatif/gone.cpp");

    int status = 0;
    const std::string out = run_checker("pending.txt", &status);
    EXPECT_NE(status, 0);
    // Comparing the whole output shows that the excused include is not printed, and that a stale
    // entry alone is enough to fail the run and hold back the "layer order kept" line.
    EXPECT_EQ(out, "core/whatif/gone.cpp: no longer includes \"platform/kit/kit.h\": drop it from "
                   "the pending list\n");
}

} // namespace
} // namespace zor::layers
