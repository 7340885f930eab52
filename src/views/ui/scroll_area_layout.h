#pragma once
// The column layout of the three screens (ScrollArea's UpdateRects), as plain
// numbers: every value is in reference units of the column (y up, the map
// screen at 0). The safe top is the unsafe strip at the top in reference
// units (Canvas::SafeTopReference), so a notch shifts the column by the same
// amount at every window scale.

namespace Tavrix::UI {

struct ScrollAreaValues {
  float MiddleHeight = 1400;
  float GameImpositionValue = 250;
  float SlotImpositionDownValue = 450;
  float FortuneValue = 150;
};

struct ScrollAreaLayout {
  float MiddleGSY = 0;      // anchored y of the band between map and slot
  float SlotY = 0;          // anchored y of the slot screen
  float MiddleSFY = 0;      // anchored y of the band between slot and wheel
  float FortuneY = 0;       // anchored y of the wheel screen
  float TapAreaHeight = 0;  // the swipe surface: the whole column
  float TapAreaY = 0;       // local y of its pivot (from the column's centre)
};

// `screenHeight` is the rect height of the root and of each screen (each
// fills the column's parent).
ScrollAreaLayout ComputeScrollAreaLayout(float screenHeight, float safeTop, const ScrollAreaValues& values = {});

}  // namespace Tavrix::UI
