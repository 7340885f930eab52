#pragma once
// A float and a 2D value that tweens can drive, each with a lifetime token
// that tests can drop to simulate a destroyed target.

#include <memory>

#include "engine/anim/property_tween.h"

namespace engine::test {

struct FloatTarget {
  std::shared_ptr<float> value = std::make_shared<float>(0.0f);

  Property<float> Prop() {
    float* v = value.get();  // raw: touching it after `Destroy` is a use-after-free
    return MakeProperty<float>([v] { return *v; }, [v](float x) { *v = x; }, std::weak_ptr<const void>(value));
  }
  float Get() const { return *value; }
  void Set(float v) { *value = v; }
  void Destroy() { value.reset(); }
};

struct PointTarget {
  std::shared_ptr<PointF> value = std::make_shared<PointF>();

  Property<PointF> Prop() {
    PointF* v = value.get();
    return MakeProperty<PointF>([v] { return *v; }, [v](PointF p) { *v = p; }, std::weak_ptr<const void>(value));
  }
  PointF Get() const { return *value; }
};

}  // namespace engine::test
