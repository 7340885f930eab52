#pragma once
// The rate-us prompt under the rate-us layer (above the windows, below the
// tutorial), with its own backdrop; and the rate-us button of the side menu.
//
// Fixed node names: "rate_us_window" (RateUsWindow) with "rate_us_accept",
// "rate_us_cancel" and "rate_us_close"; "rate_us_menu_button"
// (OpenRateUsWindowButton).

namespace engine {
class Scene;
}  // namespace engine

namespace Tavrix::Scene {

class PictureManifest;

// Adds the pictures the rate-us prompt draws.
void AddRateUsPictures(PictureManifest& pictures);

void BuildRateUs(engine::Scene& scene);

}  // namespace Tavrix::Scene
