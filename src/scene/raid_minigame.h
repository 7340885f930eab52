#pragma once
// Scene content of the attack and raid mini-games: the pieces shown while a
// rival village is open (the banner of each mini-game, the raid target
// plate, the stolen-coins counter and the dig marks) and the result popup.
// The holder is built into /overlay/minigame and the popup into
// /overlay/results when the main scene is built.
//
// Fixed node names (tutorial anchors and tests): "raid_attack_scene" (the
// holder), "raid_no_click" (its blocker), "minigame_guard" (over the
// holder while the cut in or out runs), "raid_banner_attack",
// "raid_banner_raid", "raid_hud", "raid_target", "raid_stole",
// "raid_try_<i>", "raid_finish_popup", "raid_finish_label",
// "raid_finish_close".

namespace engine {
class Node;
}  // namespace engine

namespace Tavrix::Raid {
class RaidAttackSceneHelper;
class RaidFinishPopup;
}  // namespace Tavrix::Raid

namespace Tavrix::Scene {

class PictureManifest;

void AddRaidPictures(PictureManifest& pictures);

struct MinigamePieces {
  engine::Node* attackBanner = nullptr;
  engine::Node* raidBanner = nullptr;
  engine::Node* raidHud = nullptr;
};

// Builds the mini-game pieces as children of `layer` (full-screen); each
// starts hidden.
MinigamePieces BuildMinigamePieces(engine::Node& layer);

// Builds the holder of the rival village under `layer` (full-screen): the
// blocker as its first child, the rival village goes at index 1, the pieces
// above it, the transition guard last.
Raid::RaidAttackSceneHelper& BuildRivalHolder(engine::Node& layer);

// Builds the result popup as a full-screen child of `layer`; it rests
// hidden below the screen until a mini-game ends.
Raid::RaidFinishPopup& BuildRaidFinishPopup(engine::Node& layer);

}  // namespace Tavrix::Scene
