#include "views/ui/scroll_area_layout.h"

namespace Tavrix::UI {

ScrollAreaLayout ComputeScrollAreaLayout(float screenHeight, float safeTop, const ScrollAreaValues& v) {
  ScrollAreaLayout l;
  const float rootY = 0;  // the root fills its parent
  const float band = v.MiddleHeight;
  l.MiddleGSY = rootY + band - (v.GameImpositionValue - safeTop);
  l.SlotY = screenHeight + l.MiddleGSY - v.SlotImpositionDownValue;
  l.MiddleSFY = l.SlotY + band - (v.GameImpositionValue - safeTop);
  l.FortuneY = screenHeight + l.MiddleSFY - v.FortuneValue;
  // The swipe surface spans the whole column, from the map's bottom to the
  // wheel's top. (The formula it replaces, 3H + 2B - G - S - F tall at
  // (2H - G - S) / 2, reached 1325 units below the map and stopped 1075
  // short of the wheel's top: swipes on the upper wheel screen were lost.)
  l.TapAreaHeight = l.FortuneY + screenHeight;
  l.TapAreaY = (l.FortuneY + screenHeight) * 0.5f - screenHeight * 0.5f;
  return l;
}

}  // namespace Tavrix::UI
