#pragma once
// Every picture the game draws, preloaded (and so checked) at start-up: a
// missing or broken picture stops start-up with an error naming its file,
// instead of being drawn as nothing later. Each view package adds its own
// names from its line of the view list (scene/view_list.h):
//
//   void AddSlotPictures(PictureManifest& pictures) { pictures.Add({"reel_frame", "lever"}); }
//
// and a package whose names come from the settings (building levels, map
// backgrounds) adds a source that reads them from the container:
//
//   pictures.AddSource([](const Tavrix::Container& c) { ... });

#include <functional>
#include <string>
#include <vector>

namespace Tavrix {
class Container;
}  // namespace Tavrix

namespace Tavrix::Scene {

class PictureManifest {
 public:
  using Source = std::function<std::vector<std::string>(const Container&)>;

  static PictureManifest& Global();

  void Add(std::vector<std::string> names);
  void AddSource(Source source);
  // Sorted, without duplicates or empty names; sources see `container`.
  std::vector<std::string> Names(const Container& container) const;

 private:
  std::vector<std::string> _names;
  std::vector<Source> _sources;
};

}  // namespace Tavrix::Scene
