/*
 * Builds the settings popup as a hidden node tree and fills the pointer fields of its
 * SettingWindow with the controls. It attaches no click actions itself: SettingWindow::Inject does
 * that from those fields, so the tree must be complete before injection. The texts and pictures
 * set here are only starting values for the switches and the language button, as
 * SettingWindow::Open refreshes them from the current settings before the popup is shown.
 */
#include "views/sound/popup_settings.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "kit/builders.h"
#include "kit/style.h"
#include "kit/layers.h"
#include "kit/picture_manifest.h"
#include "views/sound/setting_window.h"
#include "kit/popup_motion.h"

namespace Tavrix::Scene {
namespace {


// With the origin at the panel's centre, y runs from -580 to 580 and a row leaves (920 - 780) / 2
// = 70 units free on each side.
constexpr engine::SizeF PANEL{920, 1160};
constexpr float ROW_WIDTH = 780;

// One row: the icon, the name, and the switch with its On/Off label, side
// by side without overlapping (-390..390: icon -380..-260, name -250..60,
// state 65..165, switch 170..390).
void AddSwitchRow(engine::Node& panel, const char* name, const char* icon, const TextRef& text, float y,
                  engine::Button*& button, engine::TextLabel*& label) {
  engine::Node& row = panel.AddChild(std::string(name) + "_row");
  row.SetFixed({0.5f, 0.5f}, {ROW_WIDTH, 170}, {0, y});
  // Positions are centres: -390 + 70 = -320, and half of the 120 width either way gives
  // -380..-260. The other offsets in the row work the same way, so changing a width means moving
  // its centre too.
  Kit::Icon(row, "icon", icon, {120, 120}).SetAnchoredPosition({-ROW_WIDTH / 2 + 70, 0});
  engine::TextStyle style = Kit::Body();
  style.size = 56;
  style.bold = true;
  style.h_align = engine::HAlign::Left;
  Kit::Label(row, "name", text, style, {310, 100}).SetAnchoredPosition({-ROW_WIDTH / 2 + 295, 0});

  engine::Node& toggle = row.AddChild(name);
  toggle.SetFixed({0.5f, 0.5f}, {220, 130}, {ROW_WIDTH / 2 - 110, 0});
  auto& image = toggle.AddComponent<engine::Image>("switch_on");
  image.SetPreserveAspect(true);
  // `button` and `label` are references to the window's own pointers, so these assignments fill
  // its fields directly.
  button = &toggle.AddComponent<engine::Button>();
  // Ties the button to the switch picture, which SettingWindow later changes through
  // SetNormalPicture.
  button->SetTargetImage(&image);
  toggle.AddComponent<Kit::PressFeedback>();
  engine::TextStyle state = Kit::Caption();
  state.bold = true;
  label = Kit::Label(row, "state", Kit::Key(Sound::SettingWindow::ON_STR), state, {100, 70}).GetComponent<engine::TextLabel>();
  label->GetNode().SetAnchoredPosition({ROW_WIDTH / 2 - 275, 0});
}

// The language row: its name, and a button showing the language's own name
// that switches to the next one.
void AddLanguageRow(engine::Node& panel, float y, Sound::SettingWindow& window) {
  engine::Node& row = panel.AddChild("setting_language_row");
  row.SetFixed({0.5f, 0.5f}, {ROW_WIDTH, 170}, {0, y});
  engine::TextStyle style = Kit::Body();
  style.size = 56;
  style.bold = true;
  style.h_align = engine::HAlign::Left;
  Kit::Label(row, "name", Kit::Key("settings.language"), style, {300, 100})
      .SetAnchoredPosition({-ROW_WIDTH / 2 + 230, 0});
  // "English" stands here until SettingWindow::RefreshLanguage finds the current language's name.
  // The button covers 30..370 and the name -310..-10, which leaves a gap of 40.
  engine::Node& button = Kit::MakeButton(row, "setting_language", {340, 130}, Kit::ButtonLook::Green, "English");
  button.SetAnchoredPosition({ROW_WIDTH / 2 - 190, 0});
  window.LanguageButton = button.GetComponent<engine::Button>();
  // Depends on MakeButton calling its text child "label"; renaming it there breaks this lookup.
  window.TextLanguageButton = button.Find("label")->GetComponent<engine::TextLabel>();
}

}  // namespace

// Covers the names that are given as plain strings in this builder; a new switch or row icon has
// to be added here as well.
void AddSettingWindowPictures(PictureManifest& pictures) {
  pictures.Add({"switch_on", "switch_off", "icon_sound", "icon_music"});
}

void BuildSettingWindow(engine::Scene& scene) {
  // Under the shell's host for it, which opens and closes it through the
  // window protocol; in the windows layer itself without one.
  engine::Node& layer = LayerNode(scene, Layer::Windows);
  engine::Node* host = layer.Find("settings");
  engine::Node& root = (host != nullptr ? *host : layer).AddChild("setting_window");
  root.SetStretch();
  // Starts hidden; SettingWindow::Open refreshes the controls and then shows it.
  root.SetActive(false);
  auto& window = root.AddComponent<Sound::SettingWindow>();
  window.OnSprite = "switch_on";
  window.OffSprite = "switch_off";

  engine::Node& backdrop = Kit::Backdrop(root);
  // The backdrop goes into the same list as the X, so a tap outside the panel closes the window in
  // the same way.
  window.CloseButtons.push_back(&backdrop.AddComponent<engine::Button>());
  engine::Node& panel = Kit::Panel(root, "panel", PANEL);
  Kit::Label(panel, "title", Kit::Key("settings.title"), Kit::Title(), Kit::POPUP_TITLE_SIZE).SetAnchoredPosition({0, PANEL.h / 2 - 120});
  // The rows stand at 300, 130 and -40, a step of 170 that equals their height, so they touch but
  // don't overlap. Another row would have to push the two link buttons down.
  AddSwitchRow(panel, "setting_sound_switch", "icon_sound", Kit::Key("settings.sound"), 300, window.SoundButton,
               window.TextSoundButton);
  AddSwitchRow(panel, "setting_music_switch", "icon_music", Kit::Key("settings.music"), 130, window.MusicButton,
               window.TextMusicButton);
  AddLanguageRow(panel, -40, window);
  engine::Node& privacy =
      Kit::MakeButton(panel, "setting_privacy", {620, 130}, Kit::ButtonLook::Blue, Kit::Key("settings.privacy"));
  // The links are 130 high and 160 apart, which leaves 30 between them; the lower one ends at
  // -465, inside the panel's bottom edge at -580.
  privacy.SetAnchoredPosition({0, -240});
  window.PravacyButtons.push_back(privacy.GetComponent<engine::Button>());
  engine::Node& terms =
      Kit::MakeButton(panel, "setting_terms", {620, 130}, Kit::ButtonLook::Blue, Kit::Key("settings.terms"));
  terms.SetAnchoredPosition({0, -400});
  window.TermsButtons.push_back(terms.GetComponent<engine::Button>());
  engine::Node& close = Kit::MakeButton(panel, "setting_close", {130, 130}, Kit::ButtonLook::Close);
  close.SetAnchoredPosition(Kit::CloseCorner(PANEL));
  window.CloseButtons.push_back(close.GetComponent<engine::Button>());
  root.AddComponent<Kit::PopupMotion>();
}

}  // namespace Tavrix::Scene
