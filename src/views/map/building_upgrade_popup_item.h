#pragma once
// One row of the upgrade popup: the building now (left) and after the
// purchase (right), its level stars, the price and the buy (or repair)
// button, or the max mark at the last level. Each side's frame (`leftBox`,
// `rightBox`) shows exactly when the side has something to show. The stars
// show one place per level of the building: a gold star for each level
// built, an empty one for each level still to buy. With the left frame
// alone (nothing built yet, or the last level), the `details` (name, stars,
// price) move left by `loneFrameShift`, so they follow the frame closely.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class Node;
class TextLabel;
}  // namespace engine

namespace Tavrix {

class BuildingUpgradePopupItem : public engine::Component {
 public:
  // The keys of the buy button's two captions.
  static constexpr const char* TEXT_BUY = "upgrade.buy";
  static constexpr const char* TEXT_FIX = "upgrade.fix";
  static constexpr const char* STAR_PICTURE = "icon_star";
  static constexpr const char* EMPTY_STAR_PICTURE = "icon_star_empty";

  // `leftObj` and `rightObj` name template objects drawn instead of the
  // pictures (empty for none).
  void Init(const std::string& leftSprite, const std::string& leftObj, const std::string& rightSprite,
            const std::string& rightObj, int curLevel, int levelCount, int price, bool maxLevel, std::function<void()> onBuyClick,
            bool isFixed, bool enoughMoney);

  void SetName(const std::string& name);

  // What the row shows, for the state dump and tests.
  std::string Caption() const;
  bool PriceShown() const;
  std::string PriceText() const;
  bool CanBuy() const;
  bool ButtonShown() const;

  engine::Node* leftBox = nullptr;
  engine::Node* rightBox = nullptr;
  engine::Image* leftImage = nullptr;
  engine::Node* leftObjPoint = nullptr;
  engine::Node* betweenArrow = nullptr;
  engine::Image* rightImage = nullptr;
  engine::Node* rightObjPoint = nullptr;
  // One node per star place, left to right; an Image on it shows the star.
  std::vector<engine::Node*> stars;
  engine::TextLabel* priceLabel = nullptr;
  engine::Button* buyBtn = nullptr;
  engine::TextLabel* buyBtnText = nullptr;
  std::string enabledBuySprite;
  std::string disabledBuySprite;
  engine::Node* maxLableObj = nullptr;
  // The building's name, when the row shows one.
  engine::TextLabel* nameLabel = nullptr;
  // The parts right of the frames, and how far they move left when the left
  // frame shows alone (0: they stay).
  std::vector<engine::Node*> details;
  float loneFrameShift = 0;

  // Makes a template object under `point` by name (bound by the scene).
  std::function<engine::Node*(const std::string& name, engine::Node& point)> spawnObject;
  // Sizes and places a side's image for its new picture (bound by the scene).
  std::function<void(engine::Image& image)> fitPicture;

 private:
  struct Spawned {
    engine::Node* node = nullptr;
    std::weak_ptr<const void> life;
    void Destroy();
  };
  void FillSide(engine::Node* box, engine::Image* image, engine::Node* point, Spawned& spawned,
                const std::string& sprite, const std::string& obj, bool shown);

  void PlaceDetails(bool loneFrame);

  // Where the details stand with both frames shown.
  std::vector<float> _details_x;
  Spawned _left_spawned_obj;
  Spawned _right_spawned_obj;
};

}  // namespace Tavrix
