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


constexpr engine::SizeF PANEL{920, 880};
constexpr float ROW_WIDTH = 780;

// One row: the icon, the name, and the switch with its On/Off label.
void AddSwitchRow(engine::Node& panel, const char* name, const char* icon, const char* text, float y,
                  engine::Button*& button, engine::TextLabel*& label) {
  engine::Node& row = panel.AddChild(std::string(name) + "_row");
  row.SetFixed({0.5f, 0.5f}, {ROW_WIDTH, 170}, {0, y});
  Kit::Icon(row, "icon", icon, {120, 120}).SetAnchoredPosition({-ROW_WIDTH / 2 + 70, 0});
  engine::TextStyle style = Kit::Body();
  style.size = 56;
  style.bold = true;
  style.h_align = engine::HAlign::Left;
  Kit::Label(row, "name", text, style, {300, 100}).SetAnchoredPosition({-ROW_WIDTH / 2 + 300, 0});

  engine::Node& toggle = row.AddChild(name);
  toggle.SetFixed({0.5f, 0.5f}, {260, 130}, {ROW_WIDTH / 2 - 140, 0});
  auto& image = toggle.AddComponent<engine::Image>("switch_on");
  image.SetPreserveAspect(true);
  button = &toggle.AddComponent<engine::Button>();
  button->SetTargetImage(&image);
  toggle.AddComponent<Kit::PressFeedback>();
  engine::TextStyle state = Kit::Caption();
  state.bold = true;
  label = Kit::Label(row, "state", "On", state, {140, 70}).GetComponent<engine::TextLabel>();
  label->GetNode().SetAnchoredPosition({ROW_WIDTH / 2 - 340, 0});
}

}  // namespace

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
  root.SetActive(false);
  auto& window = root.AddComponent<Sound::SettingWindow>();
  window.OnSprite = "switch_on";
  window.OffSprite = "switch_off";

  engine::Node& backdrop = Kit::Backdrop(root);
  window.CloseButtons.push_back(&backdrop.AddComponent<engine::Button>());
  engine::Node& panel = Kit::Panel(root, "panel", PANEL);
  Kit::Label(panel, "title", "Settings", Kit::Title(), Kit::POPUP_TITLE_SIZE).SetAnchoredPosition({0, PANEL.h / 2 - 110});
  AddSwitchRow(panel, "setting_sound_switch", "icon_sound", "Sound", 140, window.SoundButton, window.TextSoundButton);
  AddSwitchRow(panel, "setting_music_switch", "icon_music", "Music", -40, window.MusicButton, window.TextMusicButton);
  engine::Node& privacy =
      Kit::MakeButton(panel, "setting_privacy", {560, 140}, Kit::ButtonLook::Blue, "Privacy Policy");
  privacy.SetAnchoredPosition({0, -250});
  window.PravacyButtons.push_back(privacy.GetComponent<engine::Button>());
  engine::Node& close = Kit::MakeButton(panel, "setting_close", {130, 130}, Kit::ButtonLook::Close);
  close.SetAnchoredPosition(Kit::CloseCorner(PANEL));
  window.CloseButtons.push_back(close.GetComponent<engine::Button>());
  root.AddComponent<Kit::PopupMotion>();
}

}  // namespace Tavrix::Scene
