#pragma once
// The text styles and colours every view uses (sizes in reference units of
// the 1080 x 1920 canvas). Titles, buttons and numbers are in the rounded
// display face; body text is in the same family (regular, or bold where a
// view asks). Any text with Cyrillic small letters (titles included) is
// drawn in DejaVu Sans, as the display face writes them in handwritten
// forms; DejaVu also stands in for any glyph a face lacks. Every button's
// caption is drawn in capitals, whatever the case of its text, so Cyrillic
// buttons keep the display face.

#include "engine/scene/draw_target.h"

namespace Tavrix::Scene::Kit {

namespace Palette {
inline constexpr engine::Color TextLight{255, 255, 255, 255};
inline constexpr engine::Color TextOutline{74, 42, 16, 255};    // #4a2a10
inline constexpr engine::Color TextDark{59, 42, 26, 255};       // #3b2a1a, on light panels
inline constexpr engine::Color Gold{255, 201, 60, 255};         // #ffc93c
inline constexpr engine::Color GoldDark{168, 97, 12, 255};      // #a8610c
inline constexpr engine::Color Energy{32, 184, 240, 255};       // #20b8f0
inline constexpr engine::Color Shield{75, 111, 216, 255};       // #4b6fd8
inline constexpr engine::Color Attack{224, 69, 43, 255};        // #e0452b
inline constexpr engine::Color Raid{138, 79, 224, 255};         // #8a4fe0
inline constexpr engine::Color ButtonGreen{94, 203, 47, 255};   // #5ecb2f
inline constexpr engine::Color ButtonBlue{58, 166, 240, 255};   // #3aa6f0
inline constexpr engine::Color Disabled{169, 169, 169, 255};    // #a9a9a9
inline constexpr engine::Color PanelLight{255, 248, 232, 255};  // #fff8e8
inline constexpr engine::Color PanelMid{244, 226, 191, 255};    // #f4e2bf
inline constexpr engine::Color PanelEdge{122, 90, 46, 255};     // #7a5a2e
inline constexpr engine::Color Alert{255, 90, 90, 255};         // #ff5a5a
// Behind every popup: the screens dimmed.
inline constexpr engine::Color Dim{20, 12, 36, 170};
}  // namespace Palette

// Display face, white with the brown outline: titles 112.
engine::TextStyle Title();
// Display face on buttons: 56, in capitals.
engine::TextStyle ButtonText();
// Display face for numbers in pills: 56, shrinks to fit.
engine::TextStyle Counter();
// Body text on light panels: 44, regular weight, dark brown, wrapping.
engine::TextStyle Body();
// Body text over art: 44, white with an outline.
engine::TextStyle BodyLight();
// Small captions: 36 (never smaller than 32).
engine::TextStyle Caption();

}  // namespace Tavrix::Scene::Kit
