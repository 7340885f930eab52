#pragma once
// Tweens of scene nodes and widgets, built on the generic property tweens.
// They work with any type that has the members named below (engine::Node,
// engine::Image, or a stand-in in tests); the object's `Lifetime()` token
// guards every access, so a tween whose node was destroyed leaves it alone.
// Rotations are in degrees, as the node's local rotation.

#include <concepts>
#include <memory>

#include "engine/anim/property_tween.h"

namespace engine::tween {

template <class T>
concept HasLifetime = requires(const T& c) {
  { c.Lifetime() } -> std::convertible_to<std::weak_ptr<const void>>;
};

template <class T>
concept LocalPositioned = HasLifetime<T> && requires(T& n, const T& c, PointF p) {
  { c.LocalPosition() } -> std::convertible_to<PointF>;
  n.SetLocalPosition(p);
};

template <class T>
concept AnchoredPositioned = HasLifetime<T> && requires(T& n, const T& c, PointF p) {
  { c.AnchoredPosition() } -> std::convertible_to<PointF>;
  n.SetAnchoredPosition(p);
};

template <class T>
concept Scaled = HasLifetime<T> && requires(T& n, const T& c, PointF p) {
  { c.LocalScale() } -> std::convertible_to<PointF>;
  n.SetLocalScale(p);
};

template <class T>
concept Rotated = HasLifetime<T> && requires(T& n, const T& c, float a) {
  { c.LocalRotation() } -> std::convertible_to<float>;
  n.SetLocalRotation(a);
};

template <class T>
concept Filled = HasLifetime<T> && requires(T& n, const T& c, float a) {
  { c.FillAmount() } -> std::convertible_to<float>;
  n.SetFillAmount(a);
};

template <class T>
concept Faded = HasLifetime<T> && requires(T& n, const T& c, float a) {
  { c.Alpha() } -> std::convertible_to<float>;
  n.SetAlpha(a);
};

template <LocalPositioned N>
Property<PointF> LocalPositionOf(N& node) {
  N* n = &node;
  return MakeProperty<PointF>([n] { return PointF(n->LocalPosition()); }, [n](PointF p) { n->SetLocalPosition(p); },
                              node.Lifetime());
}

template <AnchoredPositioned N>
Property<PointF> AnchoredPositionOf(N& node) {
  N* n = &node;
  return MakeProperty<PointF>([n] { return PointF(n->AnchoredPosition()); },
                              [n](PointF p) { n->SetAnchoredPosition(p); }, node.Lifetime());
}

template <AnchoredPositioned N>
Property<float> AnchoredXOf(N& node) {
  N* n = &node;
  return MakeProperty<float>([n] { return PointF(n->AnchoredPosition()).x; },
                             [n](float x) {
                               PointF p = n->AnchoredPosition();
                               p.x = x;
                               n->SetAnchoredPosition(p);
                             },
                             node.Lifetime());
}

template <AnchoredPositioned N>
Property<float> AnchoredYOf(N& node) {
  N* n = &node;
  return MakeProperty<float>([n] { return PointF(n->AnchoredPosition()).y; },
                             [n](float y) {
                               PointF p = n->AnchoredPosition();
                               p.y = y;
                               n->SetAnchoredPosition(p);
                             },
                             node.Lifetime());
}

template <Scaled N>
Property<PointF> LocalScaleOf(N& node) {
  N* n = &node;
  return MakeProperty<PointF>([n] { return PointF(n->LocalScale()); }, [n](PointF s) { n->SetLocalScale(s); },
                              node.Lifetime());
}

template <Rotated N>
Property<float> LocalRotationOf(N& node) {
  N* n = &node;
  return MakeProperty<float>([n] { return float(n->LocalRotation()); }, [n](float a) { n->SetLocalRotation(a); },
                             node.Lifetime());
}

template <Filled N>
Property<float> FillAmountOf(N& image) {
  N* n = &image;
  return MakeProperty<float>([n] { return float(n->FillAmount()); }, [n](float a) { n->SetFillAmount(a); },
                             image.Lifetime());
}

template <Faded N>
Property<float> AlphaOf(N& node) {
  N* n = &node;
  return MakeProperty<float>([n] { return float(n->Alpha()); }, [n](float a) { n->SetAlpha(a); }, node.Lifetime());
}

// Local position to `to`.
template <LocalPositioned N>
Tween LocalMove(N& node, PointF to, double duration) {
  return To(LocalPositionOf(node), to, duration);
}

// Anchored position of a rectangle to `to`, or only its x or y.
template <AnchoredPositioned N>
Tween AnchoredMove(N& node, PointF to, double duration) {
  return To(AnchoredPositionOf(node), to, duration);
}
template <AnchoredPositioned N>
Tween AnchoredMoveX(N& node, float x, double duration) {
  return To(AnchoredXOf(node), x, duration);
}
template <AnchoredPositioned N>
Tween AnchoredMoveY(N& node, float y, double duration) {
  return To(AnchoredYOf(node), y, duration);
}

// Local scale to `to` (or to (s, s)).
template <Scaled N>
Tween ScaleTo(N& node, PointF to, double duration) {
  return To(LocalScaleOf(node), to, duration);
}
template <Scaled N>
Tween ScaleTo(N& node, float uniform, double duration) {
  return To(LocalScaleOf(node), PointF{uniform, uniform}, duration);
}

// Local rotation to `degrees` the shortest way round.
template <Rotated N>
Tween LocalRotate(N& node, float degrees, double duration) {
  return AngleTo(LocalRotationOf(node), degrees, duration);
}

// Adds `degrees` to the current local rotation; any size, several turns
// included (the wheel of fortune).
template <Rotated N>
Tween LocalRotateBy(N& node, float degrees, double duration) {
  return By(LocalRotationOf(node), degrees, duration);
}

// A damped shake of the local rotation that ends where it started.
template <Rotated N>
Tween PunchRotation(N& node, float degrees, double duration, int vibrato = 10, float elasticity = 1) {
  return Punch(LocalRotationOf(node), degrees, duration, vibrato, elasticity);
}

// A damped pulse of the local scale that ends where it started.
template <Scaled N>
Tween PunchScale(N& node, PointF strength, double duration, int vibrato = 10, float elasticity = 1) {
  return Punch(LocalScaleOf(node), strength, duration, vibrato, elasticity);
}

// Fill amount of an image to `amount`.
template <Filled N>
Tween Fill(N& image, float amount, double duration) {
  return To(FillAmountOf(image), amount, duration);
}

// Alpha of a node (and so of its subtree) to `alpha`.
template <Faded N>
Tween Fade(N& node, float alpha, double duration) {
  return To(AlphaOf(node), alpha, duration);
}

}  // namespace engine::tween
