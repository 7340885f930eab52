/*
 * Checks that TypeKey gives one comparable, hashable value per type, and that an empty key has
 * defined results too.
 */
#include "core/type_key.h"

#include <gtest/gtest.h>

#include <unordered_map>

#include "core/lock_events.h"

namespace Tavrix {
namespace {

struct KeyA {};
struct KeyB {};

TEST(TypeKey, OneKeyPerTypeWithItsFullName) {
  EXPECT_EQ(TypeKey::Of<KeyA>(), TypeKey::Of<KeyA>());
  // Const and reference are dropped, so a type has the same key however it is spelled.
  EXPECT_EQ(TypeKey::Of<const KeyA&>(), TypeKey::Of<KeyA>());
  EXPECT_FALSE(TypeKey::Of<KeyA>() == TypeKey::Of<KeyB>());
  EXPECT_FALSE(TypeKey() == TypeKey::Of<KeyA>());
  EXPECT_EQ(TypeKey(), TypeKey());
  EXPECT_EQ(TypeKey::Of<Events::Unlocked>().FullName(), "Tavrix::Events::Unlocked");
  EXPECT_EQ(TypeKey().FullName(), "none");
}

TEST(TypeKey, HashesAsAMapKeyAndMakesDefaultRecords) {
  std::unordered_map<TypeKey, int> counts;
  counts[TypeKey::Of<KeyA>()] += 1;
  counts[TypeKey::Of<KeyB>()] += 2;
  counts[TypeKey::Of<KeyA>()] += 3;
  EXPECT_EQ(counts.size(), 2u);
  // Both KeyA additions land in one entry: 1 + 3 = 4.
  EXPECT_EQ(counts[TypeKey::Of<KeyA>()], 4);

  // Without a default constructor MakeDefault gives null, and Of still has to compile for such a
  // type.
  struct NoDefault {
    explicit NoDefault(int) {}
  };
  EXPECT_NE(TypeKey::Of<Events::Locked>().MakeDefault(), nullptr);
  EXPECT_EQ(TypeKey::Of<NoDefault>().MakeDefault(), nullptr);
  EXPECT_EQ(TypeKey().MakeDefault(), nullptr);
}

}  // namespace
}  // namespace Tavrix
