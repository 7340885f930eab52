// The upgrade popup frames each building by its drawing, not by its canvas:
// every building picture of the game is in the table, and a fitted image puts
// the drawing in the middle of its frame at the size asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "map/village_rig.h"
#include "views/map/map_picture_bounds.h"

namespace map_test {
namespace {

using Tavrix::Scene::BuildingPictureBounds;
using Tavrix::Scene::FitBuildingPicture;

TEST(PictureBounds, EveryBuildingPictureOfTheSettingsIsKnown) {
  std::ifstream in(std::string(REELHAVEN_SOURCE_DIR) + "/assets/settings.json");
  const auto settings = nlohmann::json::parse(in)["MapSettings"];
  std::vector<std::string> pictures{settings["DestroyedSprite"].get<std::string>()};
  for (const auto& map : settings["Maps"])
    for (const auto& building : map["Map"]["Buildings"])
      for (const auto& upgrade : building["Upgrades"]) pictures.push_back(upgrade["Sprite"]);
  ASSERT_EQ(pictures.size(), 125u);
  for (const std::string& picture : pictures) {
    const auto bounds = BuildingPictureBounds(picture);
    ASSERT_TRUE(bounds.has_value()) << picture << ": re-run scripts/art/picture_bounds.py";
    EXPECT_LT(bounds->left, bounds->right) << picture;
    EXPECT_LT(bounds->top, bounds->bottom) << picture;
  }
}

TEST(PictureBounds, AFittedDrawingIsCentredInItsFrameAndFillsIt) {
  Village v;
  engine::Node& frame = v.scene.CreateNode("frame");
  frame.SetFixed({0.5f, 0.5f}, {200, 200});
  auto& image = frame.AddChild("picture").AddComponent<engine::Image>();
  // A small first level and a grand last one.
  for (const char* picture : {"building_meadow_windmill_1", "building_citadel_citadel_keep_5"}) {
    SCOPED_TRACE(picture);
    image.SetPicture(picture);
    FitBuildingPicture(image, {200, 200}, 0.9f);
    const auto b = *BuildingPictureBounds(picture);
    const engine::Node& node = image.GetNode();
    const float side = node.SizeDelta().x;
    ASSERT_FLOAT_EQ(node.SizeDelta().y, side);
    // The drawing's box in the frame's space (centre at 0, y up).
    const float left = node.AnchoredPosition().x + (b.left - 0.5f) * side;
    const float right = node.AnchoredPosition().x + (b.right - 0.5f) * side;
    const float top = node.AnchoredPosition().y + (0.5f - b.top) * side;
    const float bottom = node.AnchoredPosition().y + (0.5f - b.bottom) * side;
    EXPECT_NEAR(left + right, 0, 0.01);
    EXPECT_NEAR(top + bottom, 0, 0.01);
    EXPECT_NEAR(std::max(right - left, top - bottom), 180, 0.01);
  }
  image.SetPicture("not_a_building");
  FitBuildingPicture(image, {200, 200}, 0.9f);
  EXPECT_FLOAT_EQ(image.GetNode().SizeDelta().x, 180) << "its whole canvas";
  EXPECT_FLOAT_EQ(image.GetNode().AnchoredPosition().y, 0);
}

}  // namespace
}  // namespace map_test
