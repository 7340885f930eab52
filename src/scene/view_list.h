#pragma once
// The one list of the main scene's view packages, in build order, as the
// project installer lists the managers: each package builds its nodes in
// the main scene, adds the pictures it draws and registers its templates.
//
// A new package is one line of VIEW_PACKAGES in view_list.cpp, at its place:
// a later package's nodes draw above and catch taps first within a layer,
// and a package that adds to another's nodes comes after it.

namespace engine {
class Scene;
}  // namespace engine

namespace Tavrix::Scene {

class PictureManifest;
class PrefabRegistry;

// Builds every package's nodes in list order, after the layer roots exist,
// inside the main scene's Scene::Build. A build that throws is logged ("View
// <name> failed to build: <what>"); the others still build.
void BuildViews(engine::Scene& scene);

// Adds every package's pictures and templates.
void ListViewContent(PictureManifest& pictures, PrefabRegistry& templates);
// Fills the global picture manifest and prefab registry once (the
// composition root calls it before anything makes a template).
void ListViewContent();

}  // namespace Tavrix::Scene
