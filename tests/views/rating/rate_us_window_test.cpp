// The rate-us prompt and its menu button on the game's real managers: when
// the prompt shows, what its buttons decide, and the button's visibility
// across a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/lock_manager.h"
#include "economy/economy_manager.h"
#include "engine/scene/node.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/ui/button.h"
#include "events/ad_events.h"
#include "events/sound_events.h"
#include "map/map_manager.h"
#include "views/rating/open_rate_us_window_button.h"
#include "rating/rate_us_manager.h"
#include "views/rating/rate_us_window.h"
#include "support/view_rig.h"
#include "tutor/tutor_lock_window.h"

namespace Tavrix::RateUs {
namespace {

// The locks of a popup and of the window that follows it; the prompt waits
// for both.
struct BlockingPopup {};
struct BlockingCarousel {};

// One run of the game: its managers, the prompt window and the menu button, built over a store
// that the caller owns. Destroying this object and building another on the same store stands in
// for a restart.
class RateUsViews {
 public:
  explicit RateUsViews(engine::IKeyValueStore& store) : game(store) {
    game.scene->Build([&] {
      engine::Node& node = game.scene->CreateNode("rate_us");
      // The node is inactive before the window component is added, so the buttons and locks are
      // assigned while the prompt is hidden.
      node.SetActive(false);
      window = &node.AddComponent<RateUsWindow>();
      window->AcceptButton = &node.AddChild("accept").AddComponent<engine::Button>();
      window->CancelButton = &node.AddChild("cancel").AddComponent<engine::Button>();
      window->CloseButton = &node.AddChild("close").AddComponent<engine::Button>();
      // Holding either lock is enough to keep the prompt back.
      window->WaitLocks = {TypeKey::Of<BlockingPopup>(), TypeKey::Of<BlockingCarousel>()};

      engine::Node& menu = game.scene->CreateNode("menu_rate_us");
      menuButton = &menu.AddComponent<engine::Button>();
      opener = &menu.AddComponent<OpenRateUsWindowButton>();
    });
    game.StartAfterTutorial();
  }

  // Owns the scene; the pointers below only refer into it and dangle once this object is
  // destroyed.
  test_support::ViewGame game;
  RateUsWindow* window = nullptr;
  engine::Button* menuButton = nullptr;
  OpenRateUsWindowButton* opener = nullptr;
};

class RateUsWindowTest : public ::testing::Test {
 protected:
  RateUsManager& Manager() { return views->game.Resolve<RateUsManager>(); }
  LockManager& Locks() { return views->game.Resolve<LockManager>(); }
  // Buys the cheapest next upgrade (with coins given for it).
  void BuyOne() {
    auto& map = views->game.Resolve<MapManager>();
    const Map& current = map.GetCurrentMap();
    // Buildings are tried in index order, and the first one that still has a next upgrade is
    // bought.
    for (size_t i = 0; i < current.Buildings.size(); ++i) {
      if (const auto* next = map.GetNextUpgrade(current, static_cast<int>(i))) {
        // Adding the exact price keeps the purchase independent of the balance the test has
        // reached.
        views->game.Resolve<EconomyManager>().AddSoftMoney(next->Price);
        map.UpgradeBuilding(static_cast<int>(i));
        // Stopping after one purchase makes each call count as a single upgrade, which the tests'
        // nine plus one relies on.
        return;
      }
    }
    // FAIL needs a function returning void and leaves only this helper, so the calling test
    // continues after the failure is recorded.
    FAIL() << "nothing left to buy";
  }

  // Declared before the views, so it is destroyed after them and outlives each game that refers to
  // it.
  engine::MemoryKeyValueStore store;
  std::unique_ptr<RateUsViews> views = std::make_unique<RateUsViews>(store);
};

TEST_F(RateUsWindowTest, TheTenthUpgradeShowsThePromptAfterTheUpgradesQueueAndAPopupsLock) {
  auto& game = views->game;
  for (int i = 0; i < 9; ++i) BuyOne();
  game.Frames(3);
  EXPECT_FALSE(views->window->IsOpen()) << "nine upgrades";

  // The lock is taken before the tenth purchase, so there is no frame in which the prompt could
  // open first.
  Locks().Lock<BlockingPopup>();  // a map-complete popup is up
  BuyOne();
  game.Frames(5);
  EXPECT_FALSE(views->window->IsOpen()) << "waits for the popup's lock";
  Locks().Unlock<BlockingPopup>();
  game.Frames(2);
  EXPECT_TRUE(views->window->IsOpen());
}

TEST_F(RateUsWindowTest, APopupFollowedByTheCarouselKeepsThePromptBackUntilBothAreGone) {
  auto& game = views->game;
  for (int i = 0; i < 9; ++i) BuyOne();
  game.Frames(3);
  Locks().Lock<BlockingPopup>();
  BuyOne();
  game.Frames(5);
  // The popup closes and the carousel comes up in the same frame.
  Locks().Unlock<BlockingPopup>();
  // No frame runs between releasing the first lock and taking this one, so a check made once per
  // frame never finds both free.
  Locks().Lock<BlockingCarousel>();
  game.Frames(10);
  EXPECT_FALSE(views->window->IsOpen()) << "waits for the carousel's lock";
  Locks().Unlock<BlockingCarousel>();
  game.Frames(3);
  EXPECT_TRUE(views->window->IsOpen());
}

TEST_F(RateUsWindowTest, WhileTheTutorialHoldsItsWindowLockARequestIsDropped) {
  auto& game = views->game;
  // This lock is not among the window's WaitLocks: it discards the request, while those only delay
  // it.
  Locks().Lock<Tutor::TutorLockWindow>();
  views->menuButton->Click();
  game.Frames(3);
  Locks().Unlock<Tutor::TutorLockWindow>();
  // These frames would reveal a request that had been kept and opened late.
  game.Frames(3);
  EXPECT_FALSE(views->window->IsOpen());
}

TEST_F(RateUsWindowTest, TheMenuButtonOpensItWithFewUpgradesAndCancelStartsTheCooldown) {
  auto& game = views->game;
  views->menuButton->Click();
  game.Frames(2);
  ASSERT_TRUE(views->window->IsOpen());
  views->window->CancelButton->Click();
  EXPECT_FALSE(views->window->IsOpen());
  EXPECT_GT(Manager().CooldownLeft(), 0);
  EXPECT_TRUE(views->opener->IsShown()) << "declined, not accepted";
}

TEST_F(RateUsWindowTest, AcceptOpensTheStoreAndHidesTheMenuButtonForGood) {
  auto& game = views->game;
  game.Frames(1);
  // The button must be visible beforehand, or its absence after accepting would prove nothing.
  ASSERT_TRUE(views->opener->IsShown());
  views->menuButton->Click();
  game.Frames(2);
  views->window->AcceptButton->Click();
  EXPECT_FALSE(views->window->IsOpen());
  // Comparing the whole list also checks that the page was opened exactly once.
  EXPECT_EQ(game.urls.opened, std::vector<std::string>{Manager().StorePageUrl()});
  EXPECT_FALSE(views->opener->IsShown());

  // The old game is destroyed before the new one is built; assigning directly would construct the
  // second while the first still used the store.
  views.reset();  // a restart on the same store
  views = std::make_unique<RateUsViews>(store);
  views->game.Frames(1);
  EXPECT_FALSE(views->opener->IsShown());
}

}  // namespace
}  // namespace Tavrix::RateUs
