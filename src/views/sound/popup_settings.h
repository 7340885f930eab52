#pragma once
// The settings window under the windows layer: the sound and music switches,
// the privacy-policy link and the close buttons (the X and the backdrop).
//
// Fixed node names: "setting_window" (SettingWindow) with
// "setting_sound_switch", "setting_music_switch", "setting_privacy" and
// "setting_close".

namespace engine {
class Scene;
}  // namespace engine

namespace Tavrix::Scene {

class PictureManifest;

// Adds the pictures the settings window draws.
void AddSettingWindowPictures(PictureManifest& pictures);

void BuildSettingWindow(engine::Scene& scene);

}  // namespace Tavrix::Scene
