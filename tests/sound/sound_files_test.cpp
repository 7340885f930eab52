// Sounds a designer drops into assets/sounds/: NAME.wav or NAME.ogg plays in
// place of the recipe of NAME; a file that cannot be read leaves the recipe.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "sound/sound_clip_bank.h"
#include "sound/sound_files.h"
#include "sound/sound_recipes.h"
#include "support/game_rig.h"
#include "support/sound_files.h"
#include "support/temp_dir.h"

namespace Tavrix::Sound {
namespace {

using engine::log::Level;

// The two banks share one audio system and one set of recipes and differ only in the files, so
// recipesOnly gives the length each clip has when no file stands in for it.
TEST(SoundFiles, FilesReplaceRecipesAndUnreadableOnesLeaveThem) {
  test_support::GameRig rig{{.sound = true}};
  ASSERT_TRUE(rig.audio.IsOpen());
  test_support::TempDir folder;
  test_support::WriteWavTone(folder / "ClickButton.wav", 0.5);
  test_support::WriteOggTone(folder / "OpenWindow.OGG", 0.75);
  std::ofstream(folder / "ChangeScreen.wav") << "not a sound";
  std::ofstream(folder / "notes.txt") << "ignored";

  const SoundFiles files(folder.Path());
  // Three, not four: notes.txt is left out, while ChangeScreen.wav counts although its content is
  // no sound, and OpenWindow.OGG counts despite its capitals.
  EXPECT_EQ(files.Count(), 3u);
  SoundClipBank withFiles(rig.audio, SoundRecipes::Builtin(), &files);
  SoundClipBank recipesOnly(rig.audio, SoundRecipes::Builtin());

  const auto click = withFiles.Get("ClickButton");
  ASSERT_NE(click, nullptr);
  EXPECT_NEAR(click->Length(), 0.5, 0.01);
  // If the recipe also lasted half a second, the check above would pass with the file ignored;
  // this one rules that out.
  EXPECT_NE(recipesOnly.Get("ClickButton")->Length(), click->Length());
  const auto open = withFiles.Get("OpenWindow");
  ASSERT_NE(open, nullptr);
  EXPECT_NEAR(open->Length(), 0.75, 0.02);

  const auto broken = withFiles.Get("ChangeScreen");
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->Length(), recipesOnly.Get("ChangeScreen")->Length()) << "the recipe plays instead";
  // Exactly one of each message: only withFiles can fail on the file, and it was asked for this
  // name once.
  EXPECT_EQ(rig.log.Count(Level::Error, "cannot read the sound file"), 1u);
  EXPECT_EQ(rig.log.Count(Level::Error, "its recipe plays instead"), 1u);
}

TEST(SoundFiles, AWavAndAnOggOfOneNameTakeTheWav) {
  engine::log::Capture capture;
  test_support::TempDir folder;
  test_support::WriteWavTone(folder / "Energy.wav", 0.2);
  test_support::WriteOggTone(folder / "Energy.ogg", 0.2);
  const SoundFiles files(folder.Path());
  ASSERT_NE(files.Find("Energy"), nullptr);
  EXPECT_EQ(files.Find("Energy")->extension(), ".wav");
  EXPECT_EQ(capture.Count(Level::Warning, "both name the sound Energy"), 1u);
  // A folder that does not exist gives an empty set instead of an exception.
  EXPECT_EQ(SoundFiles(folder / "missing").Count(), 0u);
}

}  // namespace
}  // namespace Tavrix::Sound
