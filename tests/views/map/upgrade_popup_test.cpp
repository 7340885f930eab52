// The upgrade popup: its rows in every building state, when it may open,
// what it says when it opens, and a purchase from it.

#include <gtest/gtest.h>

#include "core/lock_events.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "events/raid_events.h"
#include "views/map/building_upgrade_popup.h"
#include "views/map/building_upgrade_popup_item.h"
#include "views/map/finish_map_popup.h"
#include "map/village_rig.h"
#include "tutor/tutor_lock_close_update.h"

namespace map_test {
namespace {

using Tavrix::BuildingUpgradePopup;
using Tavrix::BuildingUpgradePopupItem;

// Builds a row with the parts the tests read. The node tree holds the row and its parts; the
// returned pointer does not own anything and is good only while the parent stands.
BuildingUpgradePopupItem* MakeRow(engine::Node& parent, int index) {
  engine::Node& node = parent.AddChild("row_" + std::to_string(index));
  auto& row = node.AddComponent<BuildingUpgradePopupItem>();
  row.leftImage = &node.AddChild("left").AddComponent<engine::Image>();
  row.rightImage = &node.AddChild("right").AddComponent<engine::Image>();
  row.betweenArrow = &node.AddChild("arrow");
  // Five places are made whatever the building. The row then shows one per level, so the mill uses
  // two, the bakery three, and the rest must be hidden.
  for (int i = 0; i < 5; ++i) {
    row.stars.push_back(&node.AddChild("star_" + std::to_string(i)));
    row.stars.back()->AddComponent<engine::Image>();
  }
  row.priceLabel = &node.AddChild("price").AddComponent<engine::TextLabel>();
  engine::Node& buy = node.AddChild("buy");
  // The image sits on the button's own node, and the tests read it back through TargetImage. It
  // starts green, so a grey picture proves that the row changed it.
  buy.AddComponent<engine::Image>("green");
  row.buyBtn = &buy.AddComponent<engine::Button>();
  row.buyBtnText = &buy.AddChild("caption").AddComponent<engine::TextLabel>();
  row.enabledBuySprite = "green";
  row.disabledBuySprite = "grey";
  row.maxLableObj = &node.AddChild("max");
  return &row;
}

// The player starts with no coins.
struct PopupRig : Village {
  BuildingUpgradePopup* popup = nullptr;
  Tavrix::FinishMapPopup* finish = nullptr;

  explicit PopupRig(const std::function<void(MapSaveData&)>& before = {}) : Village(before) {
    // Spends the whole balance, whatever the starting record held, so each test's coins are
    // exactly what it adds itself.
    game.economy.TrySpendSoftMoney(game.economy.SoftMoney());
    engine::Node& node = scene.CreateNode("popup");
    // The node is switched off before the component is added, so the popup starts closed and has
    // to be opened by the event.
    node.SetActive(false);
    popup = &node.AddComponent<BuildingUpgradePopup>();
    // One row from the scene; the map's second building gets a made row.
    popup->upgradeItems.push_back(MakeRow(node, 0));
    // The captured node belongs to the scene, not to this constructor, so the callback can still
    // use it when the popup asks for a row later.
    popup->makeRow = [&node](int index) { return MakeRow(node, index); };
    engine::Node& done = scene.CreateNode("finish");
    finish = &done.AddComponent<Tavrix::FinishMapPopup>();
    done.SetActive(false);
    Frame();
  }
  // Asks by event, as the game does, and then runs a frame. The popup may refuse, so callers check
  // IsOpen for themselves.
  void Open() {
    game.events.Send(Tavrix::Events::DoOpenUpgradePopup{});
    Frame();
  }
  // Uses at(), so asking for a row that was not made throws instead of reading past the end.
  const BuildingUpgradePopupItem& Row(int b) const { return *popup->upgradeItems.at(b); }
  size_t Opened() const { return opened; }

  // Stays at 0 unless a test subscribes OnOpened to the opened event.
  size_t opened = 0;
  void OnOpened() { ++opened; }
};

TEST(UpgradePopup, RowsShowEveryBuildingState) {
  // The mill (2 levels) at its last level, the bakery (3) broken at 3.
  PopupRig v([](MapSaveData& s) {
    s.BuildingsProgress = std::vector<int32_t>{2, 3, 0, 0, 0};
    s.BuildingsBroken = std::vector<bool>{false, true, false, false, false};
  });
  v.Open();
  // The rig supplied one row, so the second must have come from makeRow.
  ASSERT_EQ(v.popup->upgradeItems.size(), 2u) << "one row per building of the map";
  const auto& max = v.Row(0);
  EXPECT_FALSE(max.PriceShown());
  EXPECT_FALSE(max.ButtonShown());
  EXPECT_TRUE(max.maxLableObj->ActiveSelf());
  // One place per level: the mill has two, both earned.
  EXPECT_TRUE(max.stars[1]->ActiveSelf());
  EXPECT_EQ(max.stars[1]->GetComponent<engine::Image>()->Picture(), BuildingUpgradePopupItem::STAR_PICTURE);
  EXPECT_FALSE(max.stars[2]->ActiveSelf());

  const auto& fix = v.Row(1);
  EXPECT_EQ(fix.Caption(), "Fix");
  EXPECT_EQ(fix.PriceText(), "70");
  // A repair does not change the level, so both pictures show the bakery at 3.
  EXPECT_EQ(fix.leftImage->Picture(), "bakery_3");
  EXPECT_EQ(fix.rightImage->Picture(), "bakery_3");
  EXPECT_TRUE(fix.stars[2]->ActiveSelf());
  EXPECT_FALSE(fix.CanBuy()) << "no coins";
  EXPECT_EQ(fix.buyBtn->TargetImage()->Picture(), "grey");
}

TEST(UpgradePopup, ARowOfABuildingNotBuiltAndACoinChange) {
  PopupRig v;
  v.Open();
  const auto& row = v.Row(1);
  // What the purchase builds, alone on the left.
  EXPECT_TRUE(row.leftImage->GetNode().ActiveSelf());
  EXPECT_EQ(row.leftImage->Picture(), "bakery_1");
  EXPECT_FALSE(row.rightImage->GetNode().ActiveSelf());
  EXPECT_FALSE(row.betweenArrow->ActiveSelf());
  // Nothing earned yet: the bakery's three places show empty.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(row.stars[i]->ActiveSelf()) << i;
    EXPECT_EQ(row.stars[i]->GetComponent<engine::Image>()->Picture(), BuildingUpgradePopupItem::EMPTY_STAR_PICTURE);
  }
  EXPECT_FALSE(row.stars[3]->ActiveSelf());
  EXPECT_EQ(row.Caption(), "Buy");
  EXPECT_EQ(row.PriceText(), "50");
  EXPECT_FALSE(row.CanBuy());

  // The popup is already open and no frame runs after this, so the row must react to the coin
  // change itself. With 60 coins the bakery at 50 becomes affordable while the mill at 100 does
  // not.
  v.game.economy.AddSoftMoney(60);
  EXPECT_TRUE(row.CanBuy());
  EXPECT_EQ(row.buyBtn->TargetImage()->Picture(), "green");
  EXPECT_FALSE(v.Row(0).CanBuy()) << "the mill costs 100";
}

TEST(UpgradePopup, ABuyPaysUpgradesAndCloses) {
  PopupRig v;
  v.game.economy.AddSoftMoney(60);
  v.Open();
  ASSERT_TRUE(v.popup->IsOpen());
  v.Row(1).buyBtn->Click();
  EXPECT_EQ(v.game.map.GetBuildingLevel(1), 1);
  // 60 coins less the bakery's price of 50.
  EXPECT_EQ(v.game.economy.SoftMoney(), 10);
  EXPECT_FALSE(v.popup->IsOpen());
  EXPECT_EQ(v.game.journal.Only("Sound BuyBuilding").size(), 1u);
}

TEST(UpgradePopup, UnderTutorLockCloseUpdateABuyKeepsItOpenAndRefills) {
  PopupRig v;
  v.game.economy.AddSoftMoney(60);
  v.Open();
  // Locked only after the popup is open, so the test covers what the lock does to closing and not
  // to opening.
  v.game.locks.Lock<Tavrix::Tutor::TutorLockCloseUpdate>();
  v.Row(1).buyBtn->Click();
  EXPECT_TRUE(v.popup->IsOpen());
  // The row moved on to the next level: the price went from 50 to 60 without the popup being
  // reopened.
  EXPECT_EQ(v.Row(1).PriceText(), "60");
  v.popup->Close();  // the close button's action, and so Escape's
  EXPECT_TRUE(v.popup->IsOpen()) << "the tutorial keeps it open";
  v.game.events.Send(Tavrix::Events::DoCloseUpgradePopup{});
  EXPECT_FALSE(v.popup->IsOpen()) << "DoCloseUpgradePopup closes whatever the tutorial holds";
}

TEST(UpgradePopup, OpensAndAnnouncesOnlyWhenNothingElseIsShowing) {
  PopupRig v;
  v.game.events.Subscribe<Tavrix::Events::OpenUpgradePopupEvent>(&v, &PopupRig::OnOpened);
  // Counts the sounds of any name, so a refused opening that plays a different sound is caught as
  // well.
  const auto sounds = [&] { return v.game.journal.Only("Sound").size(); };

  v.Open();
  EXPECT_TRUE(v.popup->IsOpen());
  EXPECT_EQ(v.Opened(), 1u);
  // A successful opening plays both the click and the window sound, once each.
  EXPECT_EQ(v.game.journal.Only("Sound ClickButton").size(), 1u);
  EXPECT_EQ(v.game.journal.Only("Sound OpenWindow").size(), 1u);
  v.popup->Close();

  // During an attack, until some lock is released.
  v.game.events.Send(Tavrix::Events::StartAttackEvent{});
  // Taken after the attack event, so a sound made by the event itself would not be blamed on the
  // refused opening.
  const size_t before = sounds();
  v.Open();
  EXPECT_FALSE(v.popup->IsOpen());
  EXPECT_EQ(v.Opened(), 1u);
  EXPECT_EQ(sounds(), before);
  // Locking and unlocking here serves only to produce a lock release, which ends the block left by
  // the attack. The finish popup itself is not opened yet.
  v.game.locks.Lock<Tavrix::FinishMapPopup>();
  v.game.locks.Unlock<Tavrix::FinishMapPopup>();

  // Under the map-complete popup.
  v.finish->Open([] {});
  v.Open();
  EXPECT_FALSE(v.popup->IsOpen());
  // A refused opening must not announce itself either, so the count stays at the 1 from the first
  // opening.
  EXPECT_EQ(v.Opened(), 1u);
  v.finish->closeBtn = nullptr;
  v.finish->GetNode().SetActive(false);  // hidden any way: the lock goes with it
  EXPECT_FALSE(v.game.locks.IsLocked<Tavrix::FinishMapPopup>());
  v.Open();
  EXPECT_TRUE(v.popup->IsOpen());
  // Two openings went through out of four requests; the two refused ones left no trace.
  EXPECT_EQ(v.Opened(), 2u);
}

}  // namespace
}  // namespace map_test
