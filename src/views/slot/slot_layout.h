#pragma once
// Shared layout of the slot screen and its machine bodies, in reference
// units of the 1080 x 1920 slot screen measured from its top-left corner
// (y down, as the pictures are drawn): where the reels, the controls and the
// prize effects sit, so that the body (slot_machine_visual_prefab) and the
// controller's own pieces (slot_screen) line up.

#include "engine/scene/draw_target.h"

namespace engine {
class Node;
}  // namespace engine

namespace Tavrix::Scene::SlotLayout {

inline constexpr engine::PointF CABINET{540, 900};
inline constexpr engine::SizeF CABINET_SIZE{1000, 1040};
// The reel window and the pay line through its middle.
inline constexpr engine::PointF REELS{540, 885};
inline constexpr engine::SizeF WINDOW_SIZE{846, 576};
inline constexpr engine::SizeF REEL_SIZE{250, 540};
inline constexpr float REEL_PITCH = 274;
inline constexpr float CELL_DISTANCE = 170;
inline constexpr engine::SizeF SYMBOL_SIZE{150, 150};
// The crest's three shield places.
inline constexpr engine::PointF SHIELDS{540, 528};
inline constexpr float SHIELD_PITCH = 110;
inline constexpr engine::SizeF SHIELD_SIZE{96, 96};
inline constexpr engine::PointF LAST_PRIZE{540, 300};
// Coins burst from the top edge of the reel window, rise over the crest and
// fade before they come back down to it: the reels and the pay line stay
// in view while the win counts up.
inline constexpr engine::PointF COIN_BURST{540, 620};
inline constexpr engine::PointF BANNER{540, 610};
inline constexpr engine::PointF ENERGY_BAR{540, 1274};
inline constexpr engine::PointF ENERGY_TIME{540, 1452};
inline constexpr engine::PointF ENERGY_POP{540, 1170};
inline constexpr engine::PointF BET_BUTTON{200, 1660};
inline constexpr engine::SizeF BET_BUTTON_SIZE{280, 180};
inline constexpr engine::PointF SPIN_BUTTON{670, 1660};
inline constexpr engine::SizeF SPIN_BUTTON_SIZE{520, 240};

// Places `node` with its centre at `centre` (top-left origin, y down) of its
// parent's rectangle, at `size`.
void Place(engine::Node& node, engine::PointF centre, engine::SizeF size);

}  // namespace Tavrix::Scene::SlotLayout
