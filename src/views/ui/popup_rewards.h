#pragma once
// The reward popups' scene content, under the popups layer: the energy
// offer and the coin offer, each with its own backdrop; and the coin-offer
// button, placed in the village's "coin_offer_slot".
//
// Fixed node names: "energy_offer_popup" (EnergyOfferPopUp) with
// "energy_offer_watch" (the ad button) and "energy_offer_close";
// "coin_reward_popup" (CoinRewardPopUp) with "coin_reward_watch" and
// "coin_reward_close"; "coin_offer_button" (OpenCoinOfferButton).

namespace engine {
class Scene;
}  // namespace engine

namespace Tavrix::Scene {

class PictureManifest;

// Adds the pictures the reward popups draw.
void AddRewardPopupPictures(PictureManifest& pictures);

void BuildRewardPopups(engine::Scene& scene);

}  // namespace Tavrix::Scene
