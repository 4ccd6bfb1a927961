/*
 * Finds the quoted includes of a source tree that go against a fixed table of folders. check_tree
 * gathers the source files, turns each quoted include into a path from the root with
 * include_target and puts it to include_allowed, which looks up the including file's row and fills
 * in the rule text on refusal. An include that resolves to no project file is skipped.
 * read_pending and drop_pending work on the finished list afterwards, taking out known violations
 * and handing back entries that matched nothing.
 */
#include "layer_rules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <sstream>
#include <string_view>

namespace zor::layers {

namespace fs = std::filesystem;

namespace {

// Top-level folders of the project; includes of anything else are not the project's.
constexpr std::array<std::string_view, 7> kProjectFolders = {
    "bench", "core", "platform", "results", "shell", "tests", "tintbox"};

// The views point at string literals, so they outlive the table; a row must not be built from a
// temporary string. Rows with "*" have no rule text because they refuse nothing.
struct Layer {
    std::string_view folder;
    std::vector<std::string_view> may_include; // folders; "*" is anything
    std::string_view rule;
};

// Longest folder first, so that shell/base is found before shell.
const std::vector<Layer>& layer_table() {
    static const std::vector<Layer> table = {
        {"platform/codepage",
         {"platform/codepage"},
         "platform/codepage/ includes only platform/codepage/"},
        {"platform/kit",
         {"platform/kit", "platform/codepage"},
         "platform/kit/ includes only platform/kit/ and platform/codepage/"},
        {"platform/dos", {"platform/dos"}, "platform/dos/ includes only platform/dos/"},
        {"platform/print",
         {"platform/print", "platform/codepage"},
         "platform/print/ includes only platform/print/ and platform/codepage/"},
        {"shell/base",
         {"shell/base", "platform"},
         "shell/base/ includes only shell/base/ and platform/"},
        {"results",
         {"results", "core", "shell/base", "platform"},
         "results/ includes only results/, core/, shell/base/ and platform/"},
        {"core",
         {"core", "shell/base", "platform"},
         "core/ includes only core/, shell/base/ and platform/ (platform/kit/ only from *_dialogs "
         "files)"},
        {"tintbox", {"tintbox"}, "tintbox/ includes only tintbox/"},
        {"shell", {"*"}, ""},
        {"tests", {"*"}, ""},
        {"bench", {"*"}, ""},
    };
    return table;
}

// The slash test keeps "core" from matching "corelib/a.h", and the size test comes first so that
// the index after the prefix is in range.
bool in_folder(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
           path[folder.size()] == '/';
}

const Layer* layer_of(std::string_view path) {
    for (const Layer& layer : layer_table())
        if (in_folder(path, layer.folder)) return &layer;
    return nullptr;
}

bool is_dialog_file(std::string_view path) {
    // The stem has neither folder nor extension, so reader_dialogs.cpp and reader_dialogs.h both
    // pass. The size test must come first, since size() - 8 would wrap round for a shorter stem.
    const std::string stem = fs::path(path).stem().string();
    return stem.size() >= 8 && stem.compare(stem.size() - 8, 8, "_dialogs") == 0;
}

bool is_source(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

} // namespace

bool include_allowed(const std::string& file, const std::string& target, std::string* rule) {
    const Layer* layer = layer_of(file);
    if (!layer) {
        // Any other platform folder keeps to itself, as the listed ones do.
        if (!in_folder(file, "platform")) return true;
        // 9 is the length of "platform/", so the search finds the slash that ends the second
        // folder: platform/foo/a.cpp gives platform/foo.
        const std::string own = file.substr(0, file.find('/', 9));
        if (in_folder(target, own)) return true;
        if (rule) *rule = own + "/ includes only " + own + "/";
        return false;
    }
    for (std::string_view allowed : layer->may_include) {
        if (allowed == "*") return true;
        if (!in_folder(target, allowed)) continue;
        // core's row lists the whole of platform, and this takes the kit out again. For
        // core/model/model.cpp and platform/kit/kit.h the entry "platform" matches, the stem
        // "model" has no "_dialogs" ending, and the break leads to the refusal below.
        if (layer->folder == "core" && in_folder(target, "platform/kit") && !is_dialog_file(file))
            break;
        return true;
    }
    if (rule) *rule = std::string(layer->rule);
    return false;
}

std::string include_target(const fs::path& root, const std::string& file,
                           const std::string& include) {
    // A path found here is judged whether or not the file exists. It is normalized after the
    // match, so core/../shell/menu.h counts as shell/menu.h.
    for (std::string_view folder : kProjectFolders)
        if (in_folder(include, folder))
            return fs::path(include).lexically_normal().generic_string();
    const fs::path beside = (fs::path(file).parent_path() / include).lexically_normal();
    if (fs::is_regular_file(root / beside)) return beside.generic_string();
    return {};
}

std::vector<Violation> check_tree(const fs::path& root) {
    // Anchored at the line's start, so a line beginning with // is passed over, while an include
    // counts whatever #if stands around it.
    static const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> files;
    for (std::string_view folder : kProjectFolders) {
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && is_source(entry.path()))
                files.push_back(entry.path().lexically_relative(root).generic_string());
    }
    // Directory iteration has no fixed order; sorting gives the report the same order on each run.
    std::sort(files.begin(), files.end());
    std::vector<Violation> found;
    for (const std::string& file : files) {
        std::ifstream in(root / file);
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::smatch m;
            if (!std::regex_search(text, m, include_line)) continue;
            const std::string include = m[1].str();
            const std::string target = include_target(root, file, include);
            std::string rule;
            if (target.empty() || include_allowed(file, target, &rule)) continue;
            found.push_back({file, line, include, rule});
        }
    }
    return found;
}

std::vector<Pending> read_pending(const fs::path& list) {
    std::vector<Pending> pending;
    std::ifstream in(list);
    std::string text;
    while (std::getline(in, text)) {
        text = text.substr(0, text.find('#'));
        std::istringstream words(text);
        Pending p;
        if (words >> p.file >> p.include) pending.push_back(p);
    }
    return pending;
}

std::vector<Pending> drop_pending(std::vector<Violation>& found,
                                  const std::vector<Pending>& pending) {
    std::vector<Pending> stale;
    for (const Pending& p : pending) {
        // The line number is left out of the match, so one entry excuses the same include written
        // twice in a file. An entry listed twice finds nothing left the second time and comes back
        // as stale.
        auto named = [&](const Violation& v) { return v.file == p.file && v.include == p.include; };
        auto kept = std::remove_if(found.begin(), found.end(), named);
        if (kept == found.end()) stale.push_back(p);
        found.erase(kept, found.end());
    }
    return stale;
}

} // namespace zor::layers
