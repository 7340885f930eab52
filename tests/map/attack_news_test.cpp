// The news of the rivals' attack at start-up, in the whole main scene on the
// real composition root: a player returns to a built village, the rivals
// come (the generator's seed decides how), and the popup tells what
// happened before play goes on; its button takes a player whose buildings
// were smashed to the village.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save_manager.h"
#include "engine/base/random.h"
#include "engine/scene/input_dispatcher.h"
#include "engine/scene/tap_aim.h"
#include "map/map_manager.h"
#include "map/map_save_data.h"
#include "scene/main_scene.h"
#include "scene/view_list.h"
#include "support/view_rig.h"
#include "views/map/attack_news_popup.h"
#include "views/ui/privacy_window.h"
#include "views/ui/scroll_area.h"

namespace Tavrix {
namespace {

class ReturningPlayer {
 public:
  // The village left by an earlier run: four buildings at level 2, one at 1,
  // `shields` shields, no rival seen yet; then a start with `seed`.
  ReturningPlayer(uint64_t seed, int32_t shields) {
    {
      test_support::ViewGame first{store};
      first.StartAfterTutorial();
      auto& map = *first.Resolve<SaveManager>().GetSaveData<MapSaveData>();
      map.BuildingsProgress = std::vector<int32_t>{2, 2, 2, 2, 1};
      map.CountShield = shields;
      first.Resolve<SaveManager>().ForceSave();
    }
    Scene::ListViewContent();
    Scene::BuildMainScene(*game.scene);
    engine::Random::Seed(seed);
    game.Start();
    game.Frames(2);
    if (auto* privacy = game.scene->FindComponent<UI::PrivacyWindow>()) privacy->Accept();
  }

  const std::optional<MapManager::AttackNews>& News() { return game.Resolve<MapManager>().LastAttackNews(); }
  AttackNewsPopup& Popup() { return *game.scene->FindComponent<AttackNewsPopup>(true); }
  // A finger's tap on the node at `path`: it must be where a finger reaches.
  void Tap(const char* path) {
    const engine::TapAim aim = engine::AimTap(*game.scene, path);
    ASSERT_TRUE(aim.Reachable()) << aim.refusal;
    game.scene->Input().Dispatch({engine::PointerKind::Down, aim.point, {}});
    game.Frames(1);
    game.scene->Input().Dispatch({engine::PointerKind::Up, aim.point, {}});
    game.Frames(1);
  }

  engine::MemoryKeyValueStore store;
  test_support::ViewGame game{store};
};

TEST(AttackNews, TheReturningPlayerReadsWhatTheRivalsDidBeforePlayGoesOn) {
  bool sawSmashed = false, sawBlocked = false, sawNone = false;
  for (uint64_t seed = 1; seed < 40 && !(sawSmashed && sawBlocked && sawNone); ++seed) {
    SCOPED_TRACE(seed);
    ReturningPlayer player(seed, static_cast<int32_t>(seed % 3));
    const auto news = player.News();
    player.game.Seconds(AttackNewsPopup::SHOW_DELAY + 0.5);
    AttackNewsPopup& popup = player.Popup();
    if (!news) {
      sawNone = true;
      EXPECT_FALSE(popup.IsOpen()) << "no rival came: no news";
      continue;
    }
    ASSERT_TRUE(popup.IsOpen());
    const auto state = popup.DumpState();
    const std::string text = state["Text"];
    EXPECT_NE(text.find("attacked your village."), std::string::npos) << text;
    if (news->Hit.empty()) {
      sawBlocked = true;
      EXPECT_EQ(state["Title"], AttackNewsPopup::TITLE_BLOCKED);
      EXPECT_NE(text.find(news->Attacks == 1 ? "Your shield blocked the attack."
                                             : "Your shields blocked all " + std::to_string(news->Attacks)),
                std::string::npos)
          << text;
      EXPECT_EQ(text.find("smashed"), std::string::npos) << text;
      player.Tap("attack_news_action");
      player.game.Seconds(0.5);
      EXPECT_FALSE(popup.IsOpen());
      EXPECT_EQ(player.game.scene->FindComponent<UI::ScrollArea>()->CurrentScreen(), UI::ScrollAreaScreen::Slot)
          << "nothing to repair: play goes on where it was";
    } else {
      sawSmashed = true;
      EXPECT_EQ(state["Title"], AttackNewsPopup::TITLE_SMASHED);
      const Map& map = player.game.Resolve<MapManager>().GetCurrentMap();
      for (const int slot : news->Hit) {
        EXPECT_NE(text.find(map.Buildings[static_cast<size_t>(slot)].Name), std::string::npos) << text;
      }
      EXPECT_EQ(text.find("blocked") != std::string::npos, news->Blocked > 0) << text;
      // Taps under the popup reach nothing; its button goes to the village.
      EXPECT_FALSE(engine::AimTap(*player.game.scene, "spin_button").Reachable());
      player.Tap("attack_news_action");
      player.game.Seconds(1.0);
      EXPECT_FALSE(popup.IsOpen());
      EXPECT_EQ(player.game.scene->FindComponent<UI::ScrollArea>()->CurrentScreen(), UI::ScrollAreaScreen::Game);
    }
  }
  EXPECT_TRUE(sawSmashed && sawBlocked && sawNone);
}

TEST(AttackNews, TheTextNamesTheAttackersAndCountsRight) {
  struct Case {
    MapManager::AttackNews news;
    std::vector<std::string> attackers, smashed;
    const char* text;
  };
  const Case cases[] = {
      {{1, 1, {}}, {"Granny Thistle"}, {}, "Granny Thistle attacked your village.\nYour shield blocked the attack."},
      {{3, 3, {}}, {"A", "B", "C"}, {}, "A, B and C attacked your village.\nYour shields blocked all 3 attacks."},
      {{2, 1, {0}}, {"A", "B"}, {"Windmill"},
       "A and B attacked your village.\nA shield blocked one attack.\nThey smashed your Windmill."},
      {{4, 2, {0, 3}}, {"A", "B", "C", "D"}, {"Windmill", "Bakery"},
       "A, B, C and D attacked your village.\nShields blocked 2 attacks.\nThey smashed your Windmill and Bakery."},
      {{2, 0, {1, 1}}, {"A", "B"}, {"Mill"}, "A and B attacked your village.\nThey smashed your Mill."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AttackNewsPopup::Text(c.news, c.attackers, c.smashed), c.text);
    EXPECT_EQ(AttackNewsPopup::Title(c.news), c.news.Hit.empty() ? "Shields held!" : "Rivals attacked!");
  }
}

}  // namespace
}  // namespace Tavrix
