/*
 * Collects picture names from fixed lists and from callbacks that run only when Names is called,
 * so a source can read what the container holds by then.
 */
#include "kit/picture_manifest.h"

#include <algorithm>

namespace Tavrix::Scene {

PictureManifest& PictureManifest::Global() {
  static PictureManifest manifest;
  return manifest;
}

void PictureManifest::Add(std::vector<std::string> names) {
  _names.insert(_names.end(), std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
}

void PictureManifest::AddSource(Source source) {
  if (source) _sources.push_back(std::move(source));
}

std::vector<std::string> PictureManifest::Names(const Container& container) const {
  std::vector<std::string> all = _names;
  for (const auto& source : _sources) {
    auto more = source(container);
    all.insert(all.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  std::erase_if(all, [](const std::string& name) { return name.empty(); });
  std::sort(all.begin(), all.end());
  // unique drops only neighbouring duplicates, so the sort has to come first: b, a, b becomes a,
  // b, b and then a, b.
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

}  // namespace Tavrix::Scene
