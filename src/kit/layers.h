#pragma once
// The layer roots of the main scene, in the one overlay order every view
// keeps (bottom to top; later roots draw above and catch taps first):
//
//   /screens/column            the three-screen column (ScrollArea)
//     swipe                    the swipe surface, under the content
//     band_game_slot           the band between village and machine
//     band_slot_fortune        the band between machine and wheel (bands
//                              behind the screens: the overlaps show the
//                              screens' own backgrounds)
//     game                     host of the village screen
//     slot                     host of the slot machine screen
//     fortune                  host of the wheel screen
//   /header                    the header bar, below the notch
//   /overlay/minigame          rival village and its blocker (covers the header)
//   /overlay/results           map-complete and raid-result popups
//   /overlay/upgrade           the building upgrade popup
//   /overlay/popups            the reward popups
//   /overlay/windows           menu, settings, map carousel
//   /overlay/flights           reward icons flying to their counters
//   /overlay/rateus            the rate-us prompt
//   /overlay/tutorial          tutorial overlays
//   /overlay/privacy           the privacy window
//   /overlay/ads               the on-screen ad presenter
//
// The shell creates them (scene/layer_roots.h). Screen hosts fill the canvas
// and sit at their place in the column; layer roots fill the canvas. A view package adds its nodes under its host or
// layer (LayerNode), never as new roots.

#include <string_view>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace Tavrix::Scene {

namespace Layer {
inline constexpr std::string_view Column = "/screens/column";
inline constexpr std::string_view Swipe = "/screens/column/swipe";
inline constexpr std::string_view Game = "/screens/column/game";
inline constexpr std::string_view BandGameSlot = "/screens/column/band_game_slot";
inline constexpr std::string_view Slot = "/screens/column/slot";
inline constexpr std::string_view BandSlotFortune = "/screens/column/band_slot_fortune";
inline constexpr std::string_view Fortune = "/screens/column/fortune";
inline constexpr std::string_view Header = "/header";
inline constexpr std::string_view MiniGame = "/overlay/minigame";
inline constexpr std::string_view Results = "/overlay/results";
inline constexpr std::string_view Upgrade = "/overlay/upgrade";
inline constexpr std::string_view Popups = "/overlay/popups";
inline constexpr std::string_view Windows = "/overlay/windows";
inline constexpr std::string_view Flights = "/overlay/flights";
inline constexpr std::string_view RateUs = "/overlay/rateus";
inline constexpr std::string_view Tutorial = "/overlay/tutorial";
inline constexpr std::string_view Privacy = "/overlay/privacy";
inline constexpr std::string_view Ads = "/overlay/ads";
}  // namespace Layer

// The node of a layer path; throws std::logic_error when the layers were not
// built (a wiring fault).
engine::Node& LayerNode(engine::Scene& scene, std::string_view path);

}  // namespace Tavrix::Scene
