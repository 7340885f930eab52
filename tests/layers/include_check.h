#pragma once
// The layer table of src/ (src/layers.txt) and the check of every #include
// against it. A line of the table is
//
//   <layer>: <folders> | <the layers it builds on>
//
// and a layer named `<layer>.<part>` is a part of a layer (a folder inside
// it, for example `engine.scene: engine/scene | engine.time`): parts are
// built into their layer's target, and includes between two parts of one
// layer are checked against the parts' own lines. A folder written `dir/*`
// makes each folder under dir/ a unit that includes no other one.
//
// A file belongs to the unit with the longest folder that holds it; an
// include names its target from src/ ("map/map_manager.h"), and one whose
// first folder is no folder of src/ is a file beside the includer.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers_test {

struct Layer {
  std::string name;
  std::vector<std::string> folders;  // from src/, without the "/*" mark
  bool split = false;                // the folders' subfolders are separate units
  std::vector<std::string> below;    // the layers it builds on, as written
};

struct LayerTable {
  std::vector<Layer> layers;
  // Faults of the table itself (a malformed line, an unknown layer).
  std::vector<std::string> faults;
};

LayerTable ReadLayerTable(const std::filesystem::path& file);

// One line per include that breaks the table ("views/slot/a.cpp:3: ..."),
// and one per top folder of `src` that no layer holds.
std::vector<std::string> CheckIncludes(const std::filesystem::path& src, const LayerTable& table);

}  // namespace layers_test
