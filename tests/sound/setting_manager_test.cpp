// The two switches, their saving and the music event; the privacy page.
#include <gtest/gtest.h>

#include <vector>

#include "root/game_save_records.h"
#include "sound/privacy_config.h"
#include "sound_rig.h"

namespace Tavrix::Sound::test {
namespace {

using engine::log::Level;

// Keeps the announced states in order, so a test sees both how many events came and what each one
// said.
struct MusicListener {
  void OnChange(const Events::ChangeMusicEvent& change) { seen.push_back(change.IsOn); }
  std::vector<bool> seen;
};

// The rig is a base class, so its event bus exists before the constructor subscribes to it.
// Start() is left to each test, which can change the settings or skip the start altogether.
class SettingManagerTest : public ::testing::Test, protected SoundRig {
 protected:
  SettingManagerTest() { events.Subscribe<Events::ChangeMusicEvent>(&listener, &MusicListener::OnChange); }

  // The switches as the next start would read them.
  SettingSaveDate Stored() {
    // Reads through a second save manager over the same store, so a switch changed only in memory
    // would not show up. The record is returned by value because the manager that loaded it ends
    // with this call.
    SaveManager reload{Tavrix::GameSaveRecords()};
    reload.Inject(store);
    reload.Initialize();
    return *reload.GetSaveData<SettingSaveDate>();
  }

  MusicListener listener;
};

TEST_F(SettingManagerTest, FirstRunHasBothSwitchesOnAndMusicPlaying) {
  Start();
  EXPECT_TRUE(settingManager.IsSoundOn());
  EXPECT_TRUE(settingManager.IsMusicOn());
  EXPECT_TRUE(sounds.MusicSource()->IsPlaying());
  // Reading the defaults on a first run writes nothing; a save is made only once a switch is
  // changed.
  EXPECT_EQ(store.localSaves, 0);
}

TEST_F(SettingManagerTest, MusicSwitchSavesAtOnceAndTellsTheSoundManager) {
  Start();
  // One call has to do three things before it returns: announce the change, save it and stop the
  // music source. No frame is run in between.
  settingManager.SetIsMusicOn(false);
  EXPECT_EQ(listener.seen, std::vector<bool>{false});
  EXPECT_EQ(store.localSaves, 1);
  EXPECT_FALSE(Stored().IsMusic);
  EXPECT_FALSE(sounds.MusicSource()->IsPlaying());
  EXPECT_FALSE(sounds.MusicSource()->Enabled());

  settingManager.SetIsMusicOn(true);
  EXPECT_EQ(listener.seen, (std::vector<bool>{false, true}));
  EXPECT_EQ(store.localSaves, 2);
  EXPECT_TRUE(Stored().IsMusic);
  EXPECT_TRUE(sounds.MusicSource()->IsPlaying());
}

TEST_F(SettingManagerTest, SoundSwitchSavesAndSilencesTheNextClick) {
  // Set before Start() so that the sound manager starts with this list.
  settings.Sounds = {List("ClickButton", {"beep"}, 3, true)};
  Start();
  settingManager.SetIsSoundOn(!settingManager.IsSoundOn());
  Play("ClickButton");  // the click of the toggle that turned sound off
  // No source at all, rather than a silent one: the click was dropped before the pool had to make
  // one.
  EXPECT_TRUE(PoolOf("beep").Sources().empty());
  EXPECT_EQ(store.localSaves, 1);
  EXPECT_FALSE(Stored().IsSound);
  EXPECT_TRUE(listener.seen.empty());  // nothing else is told

  settingManager.SetIsSoundOn(!settingManager.IsSoundOn());
  Play("ClickButton");  // heard
  // The first source of the pool appears only now, with the first click that is let through.
  EXPECT_TRUE(SourceAt("beep", 0).IsPlaying());
  EXPECT_TRUE(Stored().IsSound);
  EXPECT_EQ(store.localSaves, 2);
}

// The fixture's Start() is not called, so the saves and events counted at the end could come only
// from the orphan.
TEST_F(SettingManagerTest, WithoutItsRecordBothSwitchesReadOffAndWritesAreIgnored) {
  SettingManager orphan;  // never given its record
  orphan.Inject(save, events);
  EXPECT_FALSE(orphan.IsSoundOn());
  EXPECT_FALSE(orphan.IsMusicOn());
  // Writing true is the telling case: both switches already read false, so a write of false that
  // got through would go unnoticed.
  orphan.SetIsMusicOn(true);
  orphan.SetIsSoundOn(true);
  EXPECT_FALSE(orphan.IsMusicOn());
  EXPECT_TRUE(listener.seen.empty());
  EXPECT_EQ(store.localSaves, 0);
}

TEST_F(SettingManagerTest, PrivacyPageOpensThroughTheDeviceAndFailuresAreLogged) {
  struct FakeOpener final : engine::IUrlOpener {
    // Records each address before answering, so failed attempts are counted too. The returned text
    // decides the outcome: with the untouched result the page opens, with an error text it fails
    // and the text is logged.
    std::string Open(const std::string& url) override {
      opened.push_back(url);
      return result;
    }
    std::vector<std::string> opened;
    std::string result;
  } device;
  auto& opened = device.opened;
  // The manager goes on using this same object, so a result changed later in the test is seen by
  // the next call.
  settingManager.SetUrlOpener(device);
  // The game ships with no privacy page: nothing to open.
  EXPECT_EQ(settingManager.PrivacyPolicyUrl(), "");
  EXPECT_FALSE(settingManager.OpenPrivacyPolicy());
  EXPECT_TRUE(opened.empty());
  // Drops what was logged so far, so the counts below cover only the calls that follow.
  capture.Clear();
  settingManager.SetPrivacyPolicyUrl("https://studio.example/privacy");
  EXPECT_TRUE(settingManager.OpenPrivacyPolicy());
  EXPECT_EQ(opened, std::vector<std::string>{"https://studio.example/privacy"});

  device.result = "no handler for https";
  EXPECT_FALSE(settingManager.OpenPrivacyPolicy());
  EXPECT_EQ(capture.Count(Level::Error, "Cannot open the privacy policy page"), 1u);
  EXPECT_EQ(capture.Count(Level::Error, "no handler for https"), 1u);

  // The address is checked when the page is opened: this one is refused and logged before the
  // opener is called. The list therefore stays at 2, the successful call and the one that failed
  // on the device.
  settingManager.SetPrivacyPolicyUrl("file:///etc/passwd");
  EXPECT_FALSE(settingManager.OpenPrivacyPolicy());
  EXPECT_EQ(opened.size(), 2u);  // never handed to the device
  EXPECT_EQ(capture.Count(Level::Error, "is not a web address"), 1u);
}

TEST(PrivacyConfig, TakesOnlyWebAddressesFromTheAppConfig) {
  const std::string fallback(PrivacyConfig::DEFAULT_PRIVACY_POLICY_URL);
  // A missing key or a root that is not an object falls back silently, while a value of the wrong
  // type or a refused address falls back with an error. The scheme matches in either case and the
  // address is kept as written; an address without a host or with a space is refused.
  const struct {
    const char* config;
    std::string url;
    bool logged;
  } cases[] = {
      {R"({"PrivacyPolicyUrl": "https://studio.example/privacy?lang=en"})", "https://studio.example/privacy?lang=en",
       false},
      {R"({"PrivacyPolicyUrl": "HTTP://studio.example"})", "HTTP://studio.example", false},
      {R"({})", fallback, false},
      {R"([1])", fallback, false},
      {R"({"PrivacyPolicyUrl": 7})", fallback, true},
      {R"({"PrivacyPolicyUrl": ""})", "", false},
      {R"j({"PrivacyPolicyUrl": "javascript:alert(1)"})j", fallback, true},
      {R"({"PrivacyPolicyUrl": "https://"})", fallback, true},
      {R"({"PrivacyPolicyUrl": "https:///path"})", fallback, true},
      {R"({"PrivacyPolicyUrl": "https://a.example/x y"})", fallback, true},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case keeps an earlier case's error out of this count.
    engine::log::Capture capture;
    const auto config = PrivacyConfig::FromAppConfig(nlohmann::ordered_json::parse(c.config));
    EXPECT_EQ(config.PrivacyPolicyUrl, c.url) << c.config;
    // A case marked as logged needs exactly one error; two would fail it as well.
    EXPECT_EQ(capture.Count(Level::Error, "PrivacyPolicyUrl") == 1, c.logged) << c.config;
  }
  // The terms' address follows the same rules.
  engine::log::Capture capture;
  EXPECT_EQ(PrivacyConfig::FromAppConfig(nlohmann::ordered_json::parse(R"({"TermsUrl": "https://s.example/t"})")).TermsUrl,
            "https://s.example/t");
  EXPECT_EQ(PrivacyConfig::FromAppConfig(nlohmann::ordered_json::parse(R"({"TermsUrl": "ftp://s.example"})")).TermsUrl,
            "");
  // One capture spans both calls, so a total of 1 means the accepted address and the refused one
  // gave a single error between them.
  EXPECT_EQ(capture.Count(Level::Error, "TermsUrl"), 1u);
}

}  // namespace
}  // namespace Tavrix::Sound::test
