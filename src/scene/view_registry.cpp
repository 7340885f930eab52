/*
 * Collects view builds from static registration objects and later runs them in a fixed order, with
 * each failure kept to its own view.
 */
#include "scene/view_registry.h"

#include <algorithm>
#include <exception>
#include <tuple>
#include <vector>

#include "engine/base/log.h"

namespace Tavrix::Scene {
namespace {

struct Entry {
  std::string name;
  ViewBuild build;
  int order;
};

// A static inside the function exists from its first use, so registrations in other source files
// can run in whatever order static initialisation takes.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

ViewRegistration::ViewRegistration(std::string name, ViewBuild build, int order) {
  Entries().push_back({std::move(name), std::move(build), order});
}

void BuildRegisteredViews(engine::Scene& scene) {
  std::vector<Entry*> sorted;
  // Points into the list, so no view may be registered while the builds run: growing the vector
  // would move the entries.
  for (Entry& e : Entries()) sorted.push_back(&e);
  std::sort(sorted.begin(), sorted.end(),
            [](const Entry* a, const Entry* b) { return std::tie(a->order, a->name) < std::tie(b->order, b->name); });
  for (Entry* e : sorted) {
    try {
      if (e->build) e->build(scene);
    } catch (const std::exception& ex) {
      engine::log::ErrorWithStack("View {0} failed to build: {1}", e->name, ex.what());
    }
  }
}

}  // namespace Tavrix::Scene
