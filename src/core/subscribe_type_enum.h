#pragma once

namespace Tavrix {

// Phase of a subscription: every Pre handler runs before every Normal one,
// and those before every Post one. Other values take their numeric place.
enum class SubscribeTypeEnum : int { Pre = -1, Normal = 0, Post = 1 };

}  // namespace Tavrix
