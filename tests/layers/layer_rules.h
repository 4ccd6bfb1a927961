// The layer order of the project's folders, checked over every #include "..." of a source tree:
// a folder may include only itself and the folders below it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zor::layers {

struct Violation {
    std::string file; // relative to the tree's root, with '/'
    int line = 0;
    std::string include; // as written
    std::string rule;    // what the file's folder may include
};

// Whether `file` (a path relative to the root, with '/') may include the project file `target`
// (the same); `rule` receives the file's rule when it may not.
bool include_allowed(const std::string& file, const std::string& target, std::string* rule);

// The project file an include names: a path from the root when it begins with a project folder,
// else the file beside the includer when the tree holds it; empty for anything else (a library's
// header).
std::string include_target(const std::filesystem::path& root, const std::string& file,
                           const std::string& include);

// Every include of every source file below the project folders of `root` that breaks the order.
std::vector<Violation> check_tree(const std::filesystem::path& root);

// An include that breaks the order today and waits for its piece to be moved: "FILE INCLUDE" on
// a line of the pending list ('#' starts a comment).
struct Pending {
    std::string file;
    std::string include;
};
std::vector<Pending> read_pending(const std::filesystem::path& list);
// Drops the violations that the list names; returns the entries that name none (their piece has
// been moved, so the entry must go).
std::vector<Pending> drop_pending(std::vector<Violation>& found,
                                  const std::vector<Pending>& pending);

} // namespace zor::layers
