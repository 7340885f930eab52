// The language through the real composition root: the start's choice
// (command line, saved choice, system locale), the settings manager's
// switch and its record, and labels that follow the switch.

#include <gtest/gtest.h>

#include <string>

#include "core/injectable.h"
#include "core/save_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/text_label.h"
#include "kit/builders.h"
#include "kit/style.h"
#include "sound/setting_manager.h"
#include "sound/setting_save_date.h"
#include "support/game_rig.h"

namespace Tavrix {
namespace {

using Scene::Kit::Key;

// Each test builds its own GameRig over the fixture's store, so a second rig on that store acts as
// a restart of the game. The label belongs to the scene of the rig last started and must not be
// used once that rig is gone.
class LanguageChoiceTest : public ::testing::Test {
 protected:
  // Starts the game over `store`, with a label showing `key`.
  void Start(test_support::GameRig& rig, engine::MemoryKeyValueStore& on) {
    // The store is set before the root starts, so that saves are read from it, and the injector
    // before the label is made, so that the label gets the game's services.
    rig.services.store = &on;
    rig.StartRoot();
    rig.scene.SetInjector(MakeInjector<engine::Component>(rig.Container()));
    label = Scene::Kit::Label(rig.scene.CreateNode("root"), "title", Key("settings.title"), Scene::Kit::Title(),
                              {700, 140})
                .GetComponent<engine::TextLabel>();
  }
  static Sound::SettingManager& Settings(test_support::GameRig& rig) {
    return rig.Container().Resolve<Sound::SettingManager>();
  }
  // Loads the saves anew from the store, so it sees what was written and works after the rig has
  // gone. Empty means that no language was chosen.
  static std::string SavedLanguage(engine::MemoryKeyValueStore& from) {
    return test_support::LoadSaves(from)->GetSaveData<Sound::SettingSaveDate>()->Language;
  }

  engine::MemoryKeyValueStore store;
  engine::TextLabel* label = nullptr;
};

TEST_F(LanguageChoiceTest, TheChosenLanguageShowsAtOnceIsSavedAndStaysForTheNextStart) {
  {
    // The inner scope ends the first game before the second one starts on the same store.
    test_support::GameRig rig;
    Start(rig, store);
    EXPECT_EQ(label->Text(), "Settings");
    EXPECT_TRUE(Settings(rig).SetLanguage("de"));
    EXPECT_EQ(label->Text(), "Einstellungen");
    EXPECT_EQ(Settings(rig).Language(), "de");
    // An unknown code is refused and leaves the current language as it was.
    EXPECT_FALSE(Settings(rig).SetLanguage("xx"));
    EXPECT_EQ(Settings(rig).Language(), "de");
  }
  EXPECT_EQ(SavedLanguage(store), "de");
  test_support::GameRig again;
  again.texts.systemLanguage = "ru";  // the saved choice wins over the system's
  Start(again, store);
  EXPECT_EQ(label->Text(), "Einstellungen");
}

// Shows the order of precedence: the command line, then the saved choice, then the system's
// locale.
TEST_F(LanguageChoiceTest, TheSystemLocaleAppliesUntilAChoiceAndTheCommandLineOverBoth) {
  {
    test_support::GameRig rig;
    rig.texts.systemLanguage = "ru";
    Start(rig, store);
    EXPECT_EQ(label->Text(), "Настройки");
    EXPECT_EQ(SavedLanguage(store), "") << "following the system is not a choice";
    Settings(rig).SetLanguage("de");
  }
  test_support::GameRig run;
  run.texts.runLanguage = "en";
  Start(run, store);
  EXPECT_EQ(label->Text(), "Settings");
  EXPECT_EQ(SavedLanguage(store), "de") << "--language is for one run";
}

TEST_F(LanguageChoiceTest, ARecordFromBeforeTheLanguageChoiceStillReads) {
  // The record is JSON held as a string inside JSON and has no language field. The sound being off
  // shows that it was really read, and the language falls back to the system's.
  store.SetString("LocalSaveDatas",
                  R"({"SaveDatas": {"SettingSaveDate": "{\"IsSound\": false, \"IsMusic\": true}"}})");
  test_support::GameRig rig;
  rig.texts.systemLanguage = "de";
  Start(rig, store);
  EXPECT_FALSE(Settings(rig).IsSoundOn());
  EXPECT_TRUE(Settings(rig).IsMusicOn());
  EXPECT_EQ(label->Text(), "Einstellungen");
}

// Setting plain text unties the label from its key, so a switch has nothing to translate. Setting
// a key again ties it anew, and its argument 12500 is kept for the next language.
TEST_F(LanguageChoiceTest, ALabelAViewWroteItselfIsLeftAloneByTheSwitch) {
  test_support::GameRig rig;
  Start(rig, store);
  label->SetText("12500");
  Settings(rig).SetLanguage("de");
  EXPECT_EQ(label->Text(), "12500");
  // Until the view shows a text by key again.
  Scene::Kit::SetText(*label, Key("raid.won", {12500}));
  EXPECT_EQ(label->Text(), "Du hast 12500 gewonnen");
  Settings(rig).SetLanguage("ru");
  EXPECT_EQ(label->Text(), "Выигрыш: 12500");
}

}  // namespace
}  // namespace Tavrix
