#pragma once
// The map carousel window (MapScrollHelper): a dimmed backdrop that closes
// it, the frame, a clipped vertical list of one card per map (map 0 at the
// bottom), up and down buttons and a close button. Fixed node names:
//   <root>/backdrop, <root>/frame, <root>/carousel_list (MapScrollHelper),
//   .../content/map_item_<i> (picture, progress, lock),
//   <root>/carousel_next, <root>/carousel_previous, <root>/carousel_close
// The card selected rests low in the list, so the next map's card shows
// whole above it, padlock and name. The window starts hidden.

namespace engine {
class Node;
}

namespace Tavrix {
class MapScrollHelper;
}

namespace Tavrix::Scene {

// Distance between two cards, and the size of a card.
inline constexpr float CAROUSEL_SPACING = 600;
inline constexpr float CAROUSEL_CARD_W = 800;
inline constexpr float CAROUSEL_CARD_H = 560;

MapScrollHelper& BuildMapCarousel(engine::Node& root);

}  // namespace Tavrix::Scene
