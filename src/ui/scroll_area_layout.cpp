/*
 * Stacks the column's offsets upward from zero: each is the previous one plus a screen or band
 * height minus an overlap, so the assignments depend on their order. With band 300, overlap 50 and
 * safeTop 20, MiddleGSY is 270.
 */
#include "ui/scroll_area_layout.h"

namespace Tavrix::UI {

ScrollAreaLayout ComputeScrollAreaLayout(float screenHeight, float safeTop, const ScrollAreaValues& v) {
  ScrollAreaLayout l;
  const float rootY = 0;  // the root fills its parent
  const float band = v.MiddleHeight;
  l.MiddleGSY = rootY + band - (v.GameImpositionValue - safeTop);
  l.SlotY = screenHeight + l.MiddleGSY - v.SlotImpositionDownValue;
  l.MiddleSFY = l.SlotY + band - (v.GameImpositionValue - safeTop);
  l.FortuneY = screenHeight + l.MiddleSFY - v.FortuneValue;
  l.TapAreaHeight = 3 * screenHeight + 2 * band - v.GameImpositionValue - v.SlotImpositionDownValue - v.FortuneValue;
  l.TapAreaY = (2 * screenHeight - v.GameImpositionValue - v.SlotImpositionDownValue) * 0.5f;
  return l;
}

}  // namespace Tavrix::UI
