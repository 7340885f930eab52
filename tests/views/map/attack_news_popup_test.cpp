// The news of the rivals' attack at start-up, in the whole main scene on the
// real composition root: a player returns to a built village, the rivals
// come (the generator's seed decides how), and the popup tells what
// happened before play goes on; its button takes a player whose buildings
// were smashed to the village.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/save_manager.h"
#include "core/texts.h"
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
      EXPECT_EQ(state["Title"], "Shields held!");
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
      EXPECT_EQ(state["Title"], "Rivals attacked!");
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

// The text in each shipped language, from the game's own tables: names
// joined as the language joins them, buildings by their names in it, and
// the counted lines in its plural forms.
TEST(AttackNews, TheTextNamesTheAttackersAndCountsRightInEachLanguage) {
  Texts texts;
  texts.LoadDirectory(std::filesystem::path(REELHAVEN_SOURCE_DIR) / "assets" / "texts");
  struct Case {
    const char* language;
    MapManager::AttackNews news;
    std::vector<std::string> attackers, smashed;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {"en", {1, 1, {}}, {"Granny Thistle"}, {}, "Shields held!",
       "Granny Thistle attacked your village.\nYour shield blocked the attack."},
      {"en", {3, 3, {}}, {"A", "B", "C"}, {}, "Shields held!",
       "A, B and C attacked your village.\nYour shields blocked all 3 attacks."},
      {"en", {2, 1, {0}}, {"A", "B"}, {"Windmill"}, "Rivals attacked!",
       "A and B attacked your village.\nA shield blocked one attack.\nThey smashed your Windmill."},
      {"en", {4, 2, {0, 3}}, {"A", "B", "C", "D"}, {"Windmill", "Bakery"}, "Rivals attacked!",
       "A, B, C and D attacked your village.\nShields blocked 2 attacks.\nThey smashed your Windmill and Bakery."},
      {"en", {2, 0, {1, 1}}, {"A", "B"}, {"Windmill"}, "Rivals attacked!",
       "A and B attacked your village.\nThey smashed your Windmill."},
      {"de", {4, 2, {0, 3}}, {"A", "B", "C", "D"}, {"Windmill", "Bakery"}, "Rivalen-Angriff!",
       "Angriff von A, B, C und D auf dein Dorf.\nSchilde haben 2 Angriffe abgewehrt.\nZerstört: Windmühle und "
       "Bäckerei."},
      {"ru", {3, 3, {}}, {"A", "B", "C"}, {}, "Отбились!",
       "На твою деревню напали: A, B и C.\nЩиты отразили все 3 атаки."},
      {"ru", {5, 2, {0}}, {"A"}, {"Windmill"}, "Нападение!",
       "На твою деревню напали: A.\nЩиты отразили 2 атаки.\nРазрушено: Мельница."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(texts.SetLanguage(c.language) || std::string(c.language) == texts.Current());
    EXPECT_EQ(AttackNewsPopup::Text(texts, c.news, c.attackers, c.smashed), c.text);
    EXPECT_EQ(texts.Text(AttackNewsPopup::Title(c.news)), c.title);
  }
}

}  // namespace
}  // namespace Tavrix
