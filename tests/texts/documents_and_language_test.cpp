// The settings window's language button and the in-game privacy notice and
// terms, on the whole game.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "events/screen_events.h"
#include "main_scene_rig.h"
#include "sound/setting_manager.h"
#include "sound/setting_save_date.h"
#include "views/sound/setting_window.h"
#include "views/ui/document_window.h"

namespace texts_test {
namespace {

using Tavrix::Events::DocumentKind;

// A node without a label gives a marker text, so the caller's comparison fails with something
// readable instead of following a null pointer.
std::string TextAt(MainSceneRig& game, const std::string& path) {
  auto* label = game.Node(path).GetComponent<engine::TextLabel>();
  return label != nullptr ? label->Text() : std::string("<no label>");
}

// The settings window, opened under its host as the window protocol does.
void OpenSettings(MainSceneRig& game);

// The shown sections of the open document, "## heading" or the paragraph,
// top to bottom.
std::vector<std::string> DocumentSections(MainSceneRig& game);

constexpr const char* SETTINGS = "/overlay/windows/settings/setting_window";
constexpr const char* DOCUMENT = "/overlay/privacy/document_window";

// The host has to be active before the window opens under it, and the frame afterwards lets the
// opened window settle before a test reads or taps it. The assertion leaves only this helper; the
// calling test goes on.
void OpenSettings(MainSceneRig& game) {
  game.Node("/overlay/windows/settings").SetActive(true);
  auto* window = game.Node(SETTINGS).GetComponent<Tavrix::Sound::SettingWindow>();
  ASSERT_NE(window, nullptr);
  window->Open();
  game.Frames(1);
}

// Works from positions, not from the order of the children, because labels are reused and the
// inactive ones may still hold text of an earlier document. Each heading gets "## " in front, so a
// test can tell it from a paragraph with the same words.
std::vector<std::string> DocumentSections(MainSceneRig& game) {
  std::vector<std::pair<float, std::string>> shown;
  for (engine::Node* node : game.Node(std::string(DOCUMENT) + "/panel/document_viewport/content").Children()) {
    auto* label = node->GetComponent<engine::TextLabel>();
    if (label == nullptr || !node->ActiveSelf()) continue;
    const bool heading = node->Name().starts_with("document_heading_");
    // The name decides what counts as a heading; the bold style has to agree with it, for
    // paragraphs as well as headings.
    EXPECT_EQ(label->Style().bold, heading) << node->Name();
    // With y up, negating it makes the topmost label the smallest key: labels at -40 and -200 sort
    // as 40 and 200.
    shown.emplace_back(-node->AnchoredPosition().y, (heading ? "## " : "") + label->Text());
  }
  std::ranges::sort(shown);
  std::vector<std::string> sections;
  for (auto& [top, text] : shown) sections.push_back(std::move(text));
  return sections;
}

// A part of the document's panel from its top to its bottom edge, y up.
struct Span {
  float top, bottom;
};
// Takes the anchored position as the middle of the part: y 100 with height 60 gives top 130 and
// bottom 70.
Span SpanOf(MainSceneRig& game, const std::string& part) {
  const engine::Node& node = game.Node(std::string(DOCUMENT) + "/panel/" + part);
  return {node.AnchoredPosition().y + node.SizeDelta().y / 2, node.AnchoredPosition().y - node.SizeDelta().y / 2};
}

// The newline after each section keeps a search from matching across the end of one and the start
// of the next.
std::string Joined(const std::vector<std::string>& sections) {
  std::string all;
  for (const std::string& section : sections) all += section + "\n";
  return all;
}

// Three taps make the full circle, English, German, Russian and back to English. Each tap is
// checked on the button's own label, and on labels elsewhere to show that the switch reaches them
// too.
TEST(SettingsLanguage, TheLanguageButtonGoesThroughEveryLanguageAndSavesTheChoice) {
  MainSceneRig game;
  game.Start();
  OpenSettings(game);
  const std::string button = std::string(SETTINGS) + "/panel/setting_language_row/setting_language";
  EXPECT_EQ(TextAt(game, button + "/label"), "English");
  EXPECT_EQ(TextAt(game, std::string(SETTINGS) + "/panel/title"), "Settings");

  game.Tap(button);
  EXPECT_EQ(TextAt(game, button + "/label"), "Deutsch");
  EXPECT_EQ(TextAt(game, std::string(SETTINGS) + "/panel/title"), "Einstellungen");
  EXPECT_EQ(TextAt(game, std::string(SETTINGS) + "/panel/setting_sound_switch_row/state"), "An");
  // Read back from the store, not from the running manager, so it proves that the choice was
  // written.
  EXPECT_EQ(test_support::LoadSaves(game.rig.store)->GetSaveData<Tavrix::Sound::SettingSaveDate>()->Language, "de");

  game.Tap(button);
  EXPECT_EQ(TextAt(game, button + "/label"), "Русский");
  // The menu's title lies outside the settings window, so the switch is not limited to the window
  // that made it.
  EXPECT_EQ(TextAt(game, "/overlay/windows/menu/title"), "Меню");
  game.Tap(button);
  EXPECT_EQ(TextAt(game, button + "/label"), "English");
}

TEST(Documents, PrivacyAndTermsOpenInTheGameInTheCurrentLanguage) {
  MainSceneRig game;
  // Set before the start and looked for word for word in the notice's text below.
  game.rig.privacy.DataDirectory = "/home/player/.local/share/reelhaven";
  game.Start();
  auto* document = game.Node(DOCUMENT).GetComponent<Tavrix::UI::DocumentWindow>();
  ASSERT_NE(document, nullptr);
  // The document window is part of the scene from the start but stays unshown until a button asks
  // for it.
  EXPECT_FALSE(document->IsShown());
  OpenSettings(game);

  game.Tap(std::string(SETTINGS) + "/panel/setting_privacy");
  ASSERT_TRUE(document->IsShown());
  EXPECT_TRUE(game.rig.opener.opened.empty()) << "the notice is the game's own, not a web page";
  EXPECT_EQ(TextAt(game, std::string(DOCUMENT) + "/panel/title"), "Privacy notice");
  // In sections: a paragraph of several lines opens with its heading.
  const std::vector<std::string> sections = DocumentSections(game);
  // Stops the test here if the notice is too short, since the sections are read by index next.
  ASSERT_GE(sections.size(), 4u);
  EXPECT_TRUE(sections[0].starts_with("Reelhaven runs on your device.")) << sections[0];
  EXPECT_EQ(sections[1], "## What the game stores");
  EXPECT_TRUE(sections[2].starts_with("prefs.db holds")) << sections[2];
  const std::string body = Joined(sections);
  for (const char* fact : {"prefs.db", "analytics.jsonl", "/home/player/.local/share/reelhaven", "demo ad network",
                           "## Deleting your data"})
    EXPECT_NE(body.find(fact), std::string::npos) << fact;
  // No address configured: no browser link.
  EXPECT_FALSE(game.Node(std::string(DOCUMENT) + "/panel/document_browser").ActiveSelf());

  // The text is taller than the window: it scrolls, from its top.
  auto* scroll = game.Node(std::string(DOCUMENT) + "/panel/document_viewport").GetComponent<engine::ScrollView>();
  ASSERT_NE(scroll, nullptr);
  // Only content taller than its viewport leaves something to scroll; a normalized position of 1
  // is the top end.
  EXPECT_GT(game.Node(std::string(DOCUMENT) + "/panel/document_viewport/content").Rect().h,
            game.Node(std::string(DOCUMENT) + "/panel/document_viewport").Rect().h);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition(), 1);

  // In German, the terms.
  game.Tap(std::string(DOCUMENT) + "/panel/document_close");
  EXPECT_FALSE(document->IsShown());
  // The language changes while the document is closed, so the next opening has to build its text
  // in German.
  game.Resolve<Tavrix::Sound::SettingManager>().SetLanguage("de");
  game.Tap(std::string(SETTINGS) + "/panel/setting_terms");
  ASSERT_TRUE(document->IsShown());
  EXPECT_EQ(TextAt(game, std::string(DOCUMENT) + "/panel/title"), "Bedingungen");
  // The window's labels are reused: nothing of the longer notice is left.
  const std::string terms = Joined(DocumentSections(game));
  EXPECT_NE(terms.find("## Nur Spielgeld"), std::string::npos) << terms;
  // The privacy notice named this file, so finding it here would mean that a label of the earlier
  // document is still shown.
  EXPECT_EQ(terms.find("prefs.db"), std::string::npos) << terms;
}

// Only the terms get an address, so one window shows both cases: the terms with a browser link,
// then the privacy notice without it. The layout is compared between the two, as the text takes
// over the room the link leaves.
TEST(Documents, TheConsentWindowOpensThemAboveItselfAndTheBrowserLinkNeedsAnAddress) {
  MainSceneRig game;
  game.rig.privacy.TermsUrl = "https://studio.example/terms";
  game.Start();
  auto* document = game.Node(DOCUMENT).GetComponent<Tavrix::UI::DocumentWindow>();
  // Shown directly, without waiting for the game to ask for consent.
  game.Node("/overlay/privacy/window").SetActive(true);

  game.Tap("/overlay/privacy/window/panel/terms");
  ASSERT_TRUE(document->IsShown());
  EXPECT_EQ(document->DumpState()["Document"], "Terms");
  // Drawn over the consent window: later in the same layer.
  EXPECT_GT(game.Node(DOCUMENT).SiblingIndex(), game.Node("/overlay/privacy/window").SiblingIndex());
  // The link has to be active before its place is measured and it is tapped.
  ASSERT_TRUE(game.Node(std::string(DOCUMENT) + "/panel/document_browser").ActiveSelf());
  // The text stops above the link.
  const Span viewport = SpanOf(game, "document_viewport");
  const Span link = SpanOf(game, "document_browser");
  // With y up, a greater bottom edge means that the text ends above the link's top edge.
  EXPECT_GT(viewport.bottom, link.top);
  game.Tap(std::string(DOCUMENT) + "/panel/document_browser");
  // Comparing the whole list also proves that the address was opened once and that nothing else
  // was.
  EXPECT_EQ(game.rig.opener.opened, std::vector<std::string>{"https://studio.example/terms"});

  game.Tap(std::string(DOCUMENT) + "/panel/document_close");
  game.Tap("/overlay/privacy/window/panel/privacy");
  EXPECT_EQ(document->DumpState()["Document"], "Privacy");
  EXPECT_FALSE(game.Node(std::string(DOCUMENT) + "/panel/document_browser").ActiveSelf()) << "no privacy address";
  // Without the link the text reaches further down, from the same top.
  const Span alone = SpanOf(game, "document_viewport");
  // Lower on the screen is a smaller y, so the text now ends further down while its top stays
  // where it was.
  EXPECT_LT(alone.bottom, viewport.bottom);
  EXPECT_FLOAT_EQ(alone.top, viewport.top);
  EXPECT_LT(alone.top, SpanOf(game, "title").bottom);
  EXPECT_TRUE(game.Node("/overlay/privacy/window").ActiveSelf()) << "the consent still waits below";
}

}  // namespace
}  // namespace texts_test
