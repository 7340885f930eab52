/*
 * Draws one upgrade row from values handed in by its owner and looks nothing up itself. Init can
 * run repeatedly on the same row: it fills the two sides through FillSide, places the details,
 * then sets stars, price and button. Each side remembers its spawned object so that the next fill
 * can replace it. Scene pointers are checked before use, so a row may lack some parts. The query
 * methods read the labels and nodes themselves, not the arguments last given.
 */
#include "views/map/building_upgrade_popup_item.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "kit/localized_text.h"
#include "kit/click_action.h"

namespace Tavrix {

void BuildingUpgradePopupItem::Spawned::Destroy() {
  // The node may already have gone with its parent, so the token decides whether the pointer can
  // be used. Clearing both fields makes a second call harmless.
  if (!life.expired()) node->Destroy();
  node = nullptr;
  life.reset();
}

void BuildingUpgradePopupItem::Init(const std::string& leftSprite, const std::string& leftObj,
                                    const std::string& rightSprite, const std::string& rightObj, int curLevel,
                                    int levelCount, int price, bool maxLevel, std::function<void()> onBuyClick, bool isFixed,
                                    bool enoughMoney) {
  const bool leftContent = !leftSprite.empty() || !leftObj.empty();
  const bool rightContent = !rightSprite.empty() || !rightObj.empty();
  if (betweenArrow != nullptr) betweenArrow->SetActive(leftContent && rightContent);

  FillSide(leftBox, leftImage, leftObjPoint, _left_spawned_obj, leftSprite, leftObj, leftContent);
  // A right side that has only a template object is hidden when isFixed is set; one with a sprite
  // shows either way.
  const bool rightShown = !rightSprite.empty() || (!rightObj.empty() && !isFixed);
  FillSide(rightBox, rightImage, rightObjPoint, _right_spawned_obj, rightSprite, rightObj, rightShown);
  PlaceDetails(leftContent && !rightShown);

  for (size_t i = 0; i < stars.size(); ++i) {
    if (stars[i] == nullptr) continue;
    const int place = static_cast<int>(i);
    // With 5 star nodes, 4 levels and current level 2, places 0 and 1 are gold, 2 and 3 are empty
    // and 4 is hidden.
    stars[i]->SetActive(place < levelCount);
    if (auto* image = stars[i]->GetComponent<engine::Image>())
      image->SetPicture(place < curLevel ? STAR_PICTURE : EMPTY_STAR_PICTURE);
  }
  if (priceLabel != nullptr) {
    priceLabel->SetText(std::to_string(price));
    priceLabel->GetNode().SetActive(!maxLevel);
  }
  // isFixed receives the popup's broken flag, so true selects the repair caption.
  if (buyBtnText != nullptr) Scene::Kit::SetText(*buyBtnText, Scene::Kit::Key(isFixed ? TEXT_FIX : TEXT_BUY));
  if (buyBtn != nullptr) {
    buyBtn->GetNode().SetActive(!maxLevel);
    Scene::Kit::SetClickAction(buyBtn, std::move(onBuyClick));
    buyBtn->SetInteractable(enoughMoney);
    const std::string& picture = enoughMoney ? enabledBuySprite : disabledBuySprite;
    if (!picture.empty()) {
      buyBtn->SetNormalPicture(picture);
      if (engine::Image* target = buyBtn->TargetImage()) target->SetPicture(picture);
    }
  }
  if (maxLableObj != nullptr) maxLableObj->SetActive(maxLevel);
}

void BuildingUpgradePopupItem::PlaceDetails(bool loneFrame) {
  // The starting positions are stored once and each shift is taken from them, so refills do not
  // add up: x 200 with a shift of 40 gives 160 every time, and 200 again once the right frame
  // shows.
  if (_details_x.size() != details.size()) {
    _details_x.clear();
    for (engine::Node* node : details) _details_x.push_back(node != nullptr ? node->AnchoredPosition().x : 0);
  }
  const float shift = loneFrame ? loneFrameShift : 0;
  for (size_t i = 0; i < details.size(); ++i) {
    if (details[i] == nullptr) continue;
    details[i]->SetAnchoredPosition({_details_x[i] - shift, details[i]->AnchoredPosition().y});
  }
}

void BuildingUpgradePopupItem::FillSide(engine::Node* box, engine::Image* image, engine::Node* point, Spawned& spawned,
                                        const std::string& sprite, const std::string& obj, bool shown) {
  if (box != nullptr) box->SetActive(shown);
  if (image != nullptr) {
    image->SetEnabled(!sprite.empty());
    image->SetPicture(sprite);
    image->GetNode().SetActive(shown);
    // Fitting comes after SetPicture because it works from the new picture.
    if (!sprite.empty() && fitPicture) fitPicture(*image);
  }
  // The old object goes even when no new one is named, so a refilled side does not keep a stale
  // object.
  spawned.Destroy();
  if (!obj.empty() && point != nullptr && spawnObject) {
    spawned.node = spawnObject(obj, *point);
    if (spawned.node != nullptr) spawned.life = spawned.node->Lifetime();
  }
}

void BuildingUpgradePopupItem::SetName(const std::string& name) {
  // A building's name in the settings is its English name; its text key is
  // "building.<name>".
  if (nameLabel != nullptr) Scene::Kit::SetText(*nameLabel, Scene::Kit::Key("building." + name));
}

std::string BuildingUpgradePopupItem::Caption() const { return buyBtnText != nullptr ? buyBtnText->Text() : ""; }

bool BuildingUpgradePopupItem::PriceShown() const {
  return priceLabel != nullptr && priceLabel->GetNode().ActiveSelf();
}

std::string BuildingUpgradePopupItem::PriceText() const { return priceLabel != nullptr ? priceLabel->Text() : ""; }

bool BuildingUpgradePopupItem::ButtonShown() const { return buyBtn != nullptr && buyBtn->GetNode().ActiveSelf(); }

bool BuildingUpgradePopupItem::CanBuy() const { return ButtonShown() && buyBtn->Interactable(); }

}  // namespace Tavrix
