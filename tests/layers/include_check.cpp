/*
 * Parses the layer table into Layer records, then reads the quoted includes of the source files
 * and reports those the table does not permit. A Checker first looks for top folders without a
 * layer, then maps a file and its include targets to Units with Find, and Breach decides whether
 * one may include the other. ReadLayerTable leaves its faults in the table and Checker does not
 * look at them, so the caller has to test table.faults first.
 */
#include "layers/include_check.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace layers_test {
namespace fs = std::filesystem;
namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// `engine.ui` gives `engine`; a name without a dot comes back whole, because substr takes npos as
// "to the end".
std::string TopLayer(const std::string& name) { return name.substr(0, name.find('.')); }

// Where a file or include path sits in the table.
struct Unit {
  // Points into the LayerTable; null when no folder of the table holds the path.
  const Layer* layer = nullptr;
  std::string split_folder;  // the views/<x> folder of a split layer, else empty
};

class Checker {
 public:
  // Keeps references to both arguments and pointers into table.layers, so both must outlive the
  // Checker and the layers must stay in place.
  Checker(const fs::path& src, const LayerTable& table) : _src(src), _table(table) {
    for (const Layer& layer : _table.layers) _by_name[layer.name] = &layer;
  }

  std::vector<std::string> Run() {
    CheckTopFolders();
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(_src)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".inc")) files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the include faults in the same order
    // from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) CheckFile(file);
    return std::move(_faults);
  }

 private:
  void CheckTopFolders() {
    for (const auto& entry : fs::directory_iterator(_src)) {
      if (!entry.is_directory()) continue;
      const std::string name = entry.path().filename().string();
      // Find matches only paths that go on after a folder's slash, so the bare folder name needs a
      // made-up file behind it.
      if (!Find(name + "/x").layer) _faults.push_back(name + "/: in no layer of the table");
    }
  }

  // The unit of a path from src/ (a file, or the file an include names).
  Unit Find(const std::string& path) const {
    Unit best;
    size_t best_length = 0;
    for (const Layer& layer : _table.layers) {
      for (const std::string& folder : layer.folders) {
        // The added slash keeps `map` from matching `map_tools/a.h`. For `engine/base/log.h` both
        // `engine` (6 characters) and `engine/base` (11) match, and the longer one is kept
        // whichever row comes first.
        if (path.rfind(folder + "/", 0) != 0 || folder.size() < best_length) continue;
        best_length = folder.size();
        best.layer = &layer;
        best.split_folder.clear();
        if (layer.split) {
          // With folder `views` and path `views/raid/point.h` the search starts at 6, finds the
          // slash at 10 and gives `views/raid`. A file directly in `views/` has no second slash
          // and keeps the empty folder.
          const size_t end = path.find('/', folder.size() + 1);
          if (end != std::string::npos) best.split_folder = path.substr(0, end);
        }
      }
    }
    return best;
  }

  // The layers `name` builds on, directly or through others.
  std::set<std::string> Below(const std::string& name) const {
    std::set<std::string> seen;
    std::function<void(const std::string&)> walk = [&](const std::string& n) {
      auto found = _by_name.find(n);
      if (found == _by_name.end()) return;
      // A layer is followed only when it is first inserted, so rows that build on each other in a
      // circle still end the walk.
      for (const std::string& below : found->second->below)
        if (seen.insert(below).second) walk(below);
    };
    walk(name);
    return seen;
  }

  // Why `from` may not include `to`, or empty when it may.
  std::string Breach(const Unit& from, const Unit& to) const {
    // Both units must have a layer; CheckFile sees to that before it calls here.
    const std::string& a = from.layer->name;
    const std::string& b = to.layer->name;
    if (a == b) {
      if (from.layer->split && from.split_folder != to.split_folder)
        return "the files of " + from.split_folder + "/ include no other folder of " + from.layer->folders.front() +
               "/ (" + to.split_folder + "/)";
      return {};
    }
    const std::string top_a = TopLayer(a), top_b = TopLayer(b);
    if (top_a == top_b) {
      // Two parts of one layer, or a part and the layer's own files.
      if (a == top_a || Below(a).contains(b)) return {};
      return "layer " + a + " does not build on " + b;
    }
    // Between different layers only the top names count: for `engine.ui` the row of `engine` is
    // followed, and what the part's own row says is not consulted.
    if (Below(top_a).contains(top_b)) return {};
    return "layer " + top_a + " does not build on " + top_b;
  }

  void CheckFile(const fs::path& file) {
    const std::string rel = fs::relative(file, _src).generic_string();
    const Unit from = Find(rel);
    if (!from.layer) return;  // reported as a top folder in no layer
    // The spaces allowed around `#` accept an indented directive. Includes in angle brackets do
    // not match and so are not checked.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const std::string target = match[1].str();
      const std::string first = target.substr(0, target.find('/'));
      if (target.find('/') == std::string::npos || !fs::is_directory(_src / first)) continue;  // beside the file
      const Unit to = Find(target);
      std::string why;
      if (!to.layer)
        why = "the included file is in no layer of the table";
      else
        why = Breach(from, to);
      if (!why.empty()) _faults.push_back(rel + ":" + std::to_string(number) + ": includes \"" + target + "\": " + why);
    }
  }

  const fs::path& _src;
  const LayerTable& _table;
  std::map<std::string, const Layer*> _by_name;
  std::vector<std::string> _faults;
};

}  // namespace

LayerTable ReadLayerTable(const fs::path& file) {
  LayerTable table;
  std::ifstream in(file);
  if (!in) {
    table.faults.push_back(file.string() + ": cannot be read");
    return table;
  }
  // Group 2 is the dotted part inside group 1, so the folders are group 3 and the layers group 4.
  // Either list may be empty, but the colon and the bar must be there.
  static const std::regex row(R"(^\s*([a-z_]+(\.[a-z_]+)?)\s*:([^|]*)\|(.*)$)");
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
    std::smatch match;
    if (!std::regex_match(line, match, row)) {
      table.faults.push_back(file.filename().string() + ":" + std::to_string(number) + ": not <layer>: <folders> | <layers>");
      continue;
    }
    Layer layer;
    layer.name = match[1].str();
    layer.below = Words(match[4].str());
    for (std::string folder : Words(match[3].str())) {
      if (folder.ends_with("/*")) {
        folder.resize(folder.size() - 2);
        layer.split = true;
      }
      layer.folders.push_back(folder);
    }
    table.layers.push_back(std::move(layer));
  }
  // Names are gathered from the finished table first, so a row may build on a layer written
  // further down.
  std::set<std::string> names;
  for (const Layer& layer : table.layers) names.insert(layer.name);
  for (const Layer& layer : table.layers)
    for (const std::string& below : layer.below)
      if (!names.contains(below)) table.faults.push_back("layer " + layer.name + " builds on unknown layer " + below);
  return table;
}

std::vector<std::string> CheckIncludes(const fs::path& src, const LayerTable& table) {
  return Checker(src, table).Run();
}

}  // namespace layers_test
