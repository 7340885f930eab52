// The settings window on the game's real managers: the switches it shows,
// what a toggle changes and saves, and when its click is heard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "events/sound_events.h"
#include "sound/privacy_config.h"
#include "sound/setting_manager.h"
#include "views/sound/setting_window.h"
#include "support/view_rig.h"

namespace Tavrix::Sound {
namespace {

// Clicks the buttons of a settings window built on a running game and checks the labels, pictures,
// events and saved text. The constructor builds the window's nodes, starts the game, then
// subscribes two handlers that record what arrives in clicksHeard and music. The tests open the
// window and click, and read most results straight after the click with no frame in between.
// Settings() lets them read a setting, or change it without going through the window.
class SettingWindowTest : public ::testing::Test {
 protected:
  SettingWindowTest() {
    game.scene->Build([&] {
      engine::Node& node = game.scene->CreateNode("settings");
      node.SetActive(false);
      window = &node.AddComponent<SettingWindow>();
      window->OnSprite = "switch_on";
      window->OffSprite = "switch_off";
      // button and label refer to the window's own pointer fields, so each call wires one switch
      // into the window. The image shares the button's node, and Picture() reads it back through
      // TargetImage().
      auto addSwitch = [&](const char* name, engine::Button*& button, engine::TextLabel*& label) {
        engine::Node& switchNode = node.AddChild(name);
        switchNode.AddComponent<engine::Image>("switch_on");
        button = &switchNode.AddComponent<engine::Button>();
        label = &switchNode.AddChild("label").AddComponent<engine::TextLabel>();
      };
      addSwitch("sound", window->SoundButton, window->TextSoundButton);
      addSwitch("music", window->MusicButton, window->TextMusicButton);
      window->CloseButtons.push_back(&node.AddChild("close").AddComponent<engine::Button>());
      window->CloseButtons.push_back(&node.AddChild("backdrop").AddComponent<engine::Button>());
      window->PravacyButtons.push_back(&node.AddChild("privacy").AddComponent<engine::Button>());
    });
    game.Start();
    // Subscribed after the start, so whatever the game sends while starting is not recorded and
    // the lists begin empty.
    game.Events().Subscribe<Events::Game_PlaySound>(this, &SettingWindowTest::OnSound);
    game.Events().Subscribe<Events::ChangeMusicEvent>(this, &SettingWindowTest::OnMusic);
  }
  // Both lists are declared after the game and so are destroyed before it. Unsubscribing here,
  // ahead of that, keeps a late event from writing into a dead fixture.
  ~SettingWindowTest() override {
    game.Events().Unsubscribe<Events::Game_PlaySound>(this, &SettingWindowTest::OnSound);
    game.Events().Unsubscribe<Events::ChangeMusicEvent>(this, &SettingWindowTest::OnMusic);
  }

  void OnSound(const Events::Game_PlaySound& sound) {
    // Whether the sound manager would play it: sound effects on when it arrives.
    if (std::get<std::string>(sound.Name) == "ClickButton") clicksHeard.push_back(Settings().IsSoundOn());
  }
  void OnMusic(const Events::ChangeMusicEvent& change) { music.push_back(change.IsOn); }
  SettingManager& Settings() { return game.Resolve<SettingManager>(); }
  std::string Picture(engine::Button* button) { return button->TargetImage()->Picture(); }

  engine::MemoryKeyValueStore store;
  test_support::ViewGame game{store};
  SettingWindow* window = nullptr;
  std::vector<bool> clicksHeard;
  std::vector<bool> music;
};

TEST_F(SettingWindowTest, AFirstRunShowsBothSwitchesOn) {
  window->Open();
  game.Frames(1);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_EQ(window->TextSoundButton->Text(), "On");
  EXPECT_EQ(window->TextMusicButton->Text(), "On");
  EXPECT_EQ(Picture(window->SoundButton), "switch_on");
  EXPECT_EQ(Picture(window->MusicButton), "switch_on");
}

TEST_F(SettingWindowTest, MusicOffIsShownSentAndSavedAtOnce) {
  window->Open();
  game.Frames(1);
  window->MusicButton->Click();
  EXPECT_EQ(window->TextMusicButton->Text(), "Off");
  EXPECT_EQ(Picture(window->MusicButton), "switch_off");
  EXPECT_EQ(music, std::vector<bool>{false});
  EXPECT_FALSE(Settings().IsMusicOn());
  // The settings sit as escaped JSON text in the saved string, so the raw literal has to keep the
  // backslash before the quote. A missing key reads as empty text and fails the check.
  EXPECT_NE(store.GetString("LocalSaveDatas").value_or("").find(R"(IsMusic\": false)"), std::string::npos)
      << store.GetString("LocalSaveDatas").value_or("");

  // The window reads the switches again at every opening.
  window->CloseButtons[1]->Click();
  EXPECT_FALSE(window->IsOpen());
  // Changed while the window is closed and its label last said Off, so On can only come from a
  // fresh read at opening.
  Settings().SetIsMusicOn(true);
  window->Open();
  EXPECT_EQ(window->TextMusicButton->Text(), "On");
}

TEST_F(SettingWindowTest, TurningSoundOffIsSilentAndTurningItOnIsHeard) {
  window->Open();
  game.Frames(1);
  window->SoundButton->Click();
  EXPECT_EQ(window->TextSoundButton->Text(), "Off");
  window->SoundButton->Click();
  EXPECT_EQ(window->TextSoundButton->Text(), "On");
  // The click sound follows the change of the switch: the first arrives with sound already off,
  // false, the second with it on again, true. The opposite order would give true, false.
  EXPECT_EQ(clicksHeard, (std::vector<bool>{false, true}));
}

TEST_F(SettingWindowTest, ThePrivacyLinkOpensTheGamesOwnNoticeThenClicks) {
  window->Open();
  game.Frames(1);
  std::vector<Events::DocumentKind> asked;
  struct Listener {
    std::vector<Events::DocumentKind>* asked;
    void On(const Events::OpenDocumentEvent& open) { asked->push_back(open.Document); }
  } listener{&asked};
  game.Events().Subscribe<Events::OpenDocumentEvent>(&listener, &Listener::On);
  window->PravacyButtons[0]->Click();
  game.Events().Unsubscribe<Events::OpenDocumentEvent>(&listener, &Listener::On);
  EXPECT_EQ(asked, std::vector<Events::DocumentKind>{Events::DocumentKind::Privacy});
  EXPECT_TRUE(game.urls.opened.empty());
  EXPECT_EQ(clicksHeard.size(), 1u);
}

}  // namespace
}  // namespace Tavrix::Sound
