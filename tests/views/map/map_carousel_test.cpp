// The snapping map list and the carousel: opening, stepping, drags, and the
// unlock of a new map after the map-complete popup.

#include <gtest/gtest.h>

#include "engine/scene/input_dispatcher.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "events/screen_events.h"
#include "views/map/finish_map_popup.h"
#include "views/map/map_scroll_helper.h"
#include "views/map/map_scroll_object_helper.h"
#include "map/village_rig.h"
#include "views/map/map_carousel.h"

namespace map_test {
namespace {

using Tavrix::MapScrollHelper;

// Six maps (the rig's three, twice), the player on map `current`.
struct CarouselRig : Village {
  MapScrollHelper* carousel = nullptr;
  Tavrix::FinishMapPopup* finish = nullptr;

  // The callback edits the rig's data while the Village base is set up, so it must touch only what
  // the base owns: a value put into carousel or finish there would be wiped by their nullptr
  // initialisers, which run after the base.
  explicit CarouselRig(int current, int maps = 6)
      : Village([this, current, maps](MapSaveData& s) {
          // Growing appends copies of the first map and shrinking cuts the tail: from the rig's
          // three maps, six gives 0, 1, 2, 0, 0, 0 and one leaves just 0.
          world.maps.Maps.resize(static_cast<size_t>(maps), world.maps.Maps[0]);
          for (int i = 0; i < maps; ++i) world.maps.Maps[i].GlobalMapSprite = "card_" + std::to_string(i);
          s.CurrentMap = current;
        }) {
    engine::Node& root = scene.CreateNode("map_carousel");
    carousel = &Tavrix::Scene::BuildMapCarousel(root);
    engine::Node& done = scene.CreateNode("finish");
    finish = &done.AddComponent<Tavrix::FinishMapPopup>();
    // The popup must be off before the first frame, or the carousel could take it for an open one
    // and wait.
    done.SetActive(false);
    Frame();
  }
  void Request() {
    game.events.Send(Tavrix::Events::TryOpenWindowEvent{Tavrix::TypeKey::Of<MapScrollHelper>()});
    Run(0.1);
  }
  nlohmann::ordered_json State() const { return carousel->DumpState(); }
  // A drag on the list in window pixels (the test canvas is 1080 x 1920).
  void Drag(float fromY, float toY) {
    const float x = 540;
    scene.Input().Dispatch({engine::PointerKind::Down, {x, fromY}, {}});
    // A frame after each move lets the list follow the finger: 900 to 880 passes 896, 892, 888,
    // 884 and 880. No frame runs after the release, so a caller can check the state at that very
    // moment.
    for (int k = 1; k <= 5; ++k) {
      scene.Input().Dispatch({engine::PointerKind::Move, {x, fromY + (toY - fromY) * k / 5.0f}, {}});
      Frame();
    }
    scene.Input().Dispatch({engine::PointerKind::Up, {x, toY}, {}});
  }
};

TEST(MapCarousel, OpensOnThePlayersMapWithTheLaterMapsLocked) {
  CarouselRig v(3);
  EXPECT_FALSE(v.State()["Shown"]);
  v.Request();
  EXPECT_TRUE(v.State()["Shown"]);
  EXPECT_EQ(v.State()["Selected"], 3);
  EXPECT_EQ(v.State()["Locked"], (nlohmann::ordered_json{4, 5}));
  EXPECT_EQ(v.carousel->ItemCount(), 6) << "one card per map";
  // Another window's request hides it.
  v.game.events.Send(Tavrix::Events::TryOpenWindowEvent{Tavrix::TypeKey::Of<int>()});
  // No frame has run since the event, so the list must hide within the Send call itself.
  EXPECT_FALSE(v.State()["Shown"]);
}

TEST(MapCarousel, StepsWithTheButtonsAndWrapsAtTheEnds) {
  CarouselRig v(0, 3);
  v.Request();
  v.carousel->nextBtn->Click();
  // A step to a neighbour is an animated scroll and gets 1.1 seconds; the wraps below jump and get
  // only 0.1.
  v.Run(1.1);
  EXPECT_EQ(v.carousel->ScrollIndex(), 1);
  v.carousel->previosBtn->Click();
  v.Run(1.1);
  EXPECT_EQ(v.carousel->ScrollIndex(), 0);
  v.carousel->previosBtn->Click();  // from the first: a jump to the last
  v.Run(0.1);
  EXPECT_EQ(v.carousel->ScrollIndex(), 2);
  v.carousel->nextBtn->Click();  // from the last: a jump to the first
  v.Run(0.1);
  EXPECT_EQ(v.carousel->ScrollIndex(), 0);
}

TEST(MapCarousel, AOneCardListStaysOnIt) {
  CarouselRig v(0, 1);
  v.Request();
  v.carousel->nextBtn->Click();
  v.Run(0.2);
  EXPECT_EQ(v.carousel->ScrollIndex(), 0);
  v.carousel->previosBtn->Click();
  v.Run(0.2);
  EXPECT_EQ(v.carousel->ScrollIndex(), 0);
}

TEST(MapCarousel, DragsStepOneCardShortOnesSettleBack) {
  CarouselRig v(1, 3);
  v.Request();
  v.Drag(900, 880);  // 20 pixels: too short
  EXPECT_TRUE(v.carousel->IsMoving()) << "settles back with an animated scroll";
  v.Run(1.1);
  EXPECT_EQ(v.carousel->ScrollIndex(), 1);
  v.Drag(700, 1000);  // downwards on the screen: the next card
  v.Run(1.1);
  EXPECT_EQ(v.carousel->ScrollIndex(), 2);
  // Unlike the buttons, a drag wraps at the ends only with infinity set.
  v.Drag(700, 1000);  // past the last without infinity: stays
  v.Run(1.1);
  EXPECT_EQ(v.carousel->ScrollIndex(), 2);
  v.carousel->infinity = true;
  v.Drag(700, 1000);
  v.Run(0.1);
  EXPECT_EQ(v.carousel->ScrollIndex(), 0);
  v.Drag(1000, 700);  // upwards from the first, with infinity: the last
  v.Run(0.1);
  EXPECT_EQ(v.carousel->ScrollIndex(), 2);
}

TEST(MapCarousel, TheWheelStepsAndTheViewDoesNotScrollOnItsOwn) {
  CarouselRig v(1, 3);
  v.Request();
  v.scene.Input().Dispatch({engine::PointerKind::Wheel, {540, 900}, {0, -1}});
  v.Run(1.1);
  EXPECT_EQ(v.carousel->ScrollIndex(), 2);
  v.scene.Input().Dispatch({engine::PointerKind::Wheel, {540, 900}, {0, 1}});
  v.Run(1.1);
  EXPECT_EQ(v.carousel->ScrollIndex(), 1);
  // With a sensitivity of its own the view would scroll the content on the same wheel event, on
  // top of the carousel's step.
  EXPECT_EQ(v.carousel->GetComponent<engine::ScrollView>()->ScrollSensitivity(), 0);
}

TEST(MapCarousel, AfterAMapIsCompletedItUnlocksTheNewMapOnceThePopupClosesHoldingItsLock) {
  CarouselRig v(2);
  v.finish->Open([] {});
  // The player moves on to map 3 here, while the popup is still open; the list must still open on
  // map 2 later.
  v.game.map.ForceUpgradeMap();
  v.Run(0.5);
  EXPECT_FALSE(v.State()["Shown"]) << "waits for the map-complete popup";
  v.finish->GetNode().SetActive(false);
  v.Run(0.1);
  EXPECT_TRUE(v.State()["Shown"]);
  EXPECT_EQ(v.State()["Selected"], 2) << "starts on the finished map";
  EXPECT_EQ(v.State()["Locked"], (nlohmann::ordered_json{3, 4, 5}));
  EXPECT_TRUE(v.game.locks.IsLocked<MapScrollHelper>()) << "later overlays wait for the showing";
  // Counted from the popup's closing, the checks fall at 0.1 s (open on map 2), 1.7 s (scrolled to
  // map 3), 2.9 s (its card unlocked) and 5.4 s (closed, lock released).
  v.Run(1.6);
  EXPECT_EQ(v.State()["Selected"], 3);
  v.Run(1.2);
  EXPECT_EQ(v.State()["Locked"], (nlohmann::ordered_json{4, 5}));
  EXPECT_TRUE(v.State()["Shown"]);
  v.Run(2.5);
  EXPECT_FALSE(v.State()["Shown"]) << "closes about four seconds after opening";
  EXPECT_FALSE(v.game.locks.IsLocked<MapScrollHelper>());
}

}  // namespace
}  // namespace map_test
