#include "views/slot/slots_drum.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/rand_utils.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "views/slot/slot.h"

namespace Tavrix::Slot {
namespace {

// Speed kept per frame of 1/60 s in the slowing phase.
constexpr float SLOWING_PER_FRAME = 0.975f;
constexpr float SLOWING_MIN_SPEED = 0.05f * SlotsDrum::BASE_SPEED;
// The target counts as on the line within this distance.
constexpr float STOP_WINDOW = 10;
// At full speed the symbols stretch along the motion and fade a little, so
// a turning reel reads as a blur.
constexpr float BLUR_STRETCH = 0.3f;
constexpr float BLUR_FADE = 0.3f;

}  // namespace

void SlotsDrum::Init(const std::vector<TypeSlot>& typeSlots) {
  if (Slots.empty() || Slots.front() == nullptr) return;
  Slot& first = *Slots.front();
  engine::Node* parent = first.GetNode().Parent();
  while (Slots.size() < typeSlots.size()) {
    engine::Node& copy = GetScene().Instantiate(first.GetNode(), parent);
    copy.SetName("cell_" + std::to_string(Slots.size()));
    Slots.push_back(copy.GetComponent<Slot>());
  }
  for (size_t i = 0; i < typeSlots.size(); ++i) Slots[i]->Init(typeSlots[i]);
  // The cells wrap over one strip's length, centred on the line, so every
  // cell keeps its place on the DistanceCell grid when it wraps.
  const float span = static_cast<float>(Slots.size()) * DistanceCell;
  if (MaxPoint != nullptr) MaxPoint->SetLocalPosition({0, span / 2});
  if (MinPoint != nullptr) MinPoint->SetLocalPosition({0, -span / 2});
  StabilizatePoint(RandUtils::Range(0, static_cast<int>(Slots.size())));
}

void SlotsDrum::StartAnim(float duration, int index, bool sharp) {
  _needIndex = index;
  _duration = duration;
  _sharp = sharp;
  _isActive = true;
  _speed = BASE_SPEED;
  _time = 0;
}

bool SlotsDrum::ForceStop(float duration) {
  if (_time - _duration > duration) return false;
  _duration = _time + duration;
  return true;
}

int SlotsDrum::IndexOnLine() const {
  int best = -1;
  float bestDistance = 0;
  for (size_t i = 0; i < Slots.size(); ++i) {
    const float distance = std::fabs(Height(*Slots[i]));
    if (best < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

void SlotsDrum::Update() {
  if (!_isActive) return;
  if (_needIndex < 0 || _needIndex >= static_cast<int>(Slots.size())) {
    Stop();
    return;
  }
  const float dt = static_cast<float>(GetScene().Time().DeltaTime());
  _time += dt;
  const auto [h0, h1] = MoveCells(dt * _speed);
  SetBlur(_speed / BASE_SPEED);
  const bool aboveLine = h0 > 0 && h1 > 0;
  if (_sharp) {
    if (_time > _duration && aboveLine) Stop();
    return;
  }
  if (_duration - _time < _duration / 10) {
    if (aboveLine && _speed > SLOWING_MIN_SPEED) _speed *= std::pow(SLOWING_PER_FRAME, dt * 60);
    // The ±10 window alone is frame-rate dependent (a frame may step over
    // it); a slow reel also stops when the target crosses the line.
    const bool crossed = h0 > 0 && h1 <= 0 && _speed <= SLOW_STOP_SPEED;
    if (std::fabs(h1) < STOP_WINDOW || crossed) Stop();
  }
}

void SlotsDrum::SetBlur(float amount) {
  for (Slot* cell : Slots) {
    cell->GetNode().SetLocalScale({1 - 0.5f * BLUR_STRETCH * amount, 1 + BLUR_STRETCH * amount});
    cell->GetNode().SetAlpha(1 - BLUR_FADE * amount);
  }
}

void SlotsDrum::Stop() {
  _isActive = false;
  SetBlur(0);
  if (_needIndex >= 0 && _needIndex < static_cast<int>(Slots.size())) StabilizatePoint(_needIndex);
  if (OnComplete) {
    auto complete = OnComplete;  // the handler may replace OnComplete
    complete();
  }
}

std::pair<float, float> SlotsDrum::MoveCells(float distance) {
  const float minHeight = MinHeight(), span = MaxHeight() - minHeight;
  float before = 0, after = 0;
  for (size_t i = 0; i < Slots.size(); ++i) {
    const float h0 = Height(*Slots[i]);
    float h1 = h0 - distance;
    if (span > 0)
      while (h1 < minHeight) h1 += span;
    SetHeight(*Slots[i], h1);
    if (static_cast<int>(i) == _needIndex) {
      before = h0;
      after = h1;
    }
  }
  return {before, after};
}

void SlotsDrum::StabilizatePoint(int index) {
  const float minHeight = MinHeight(), maxHeight = MaxHeight();
  SetHeight(*Slots[static_cast<size_t>(index)], 0);
  float c = 0;
  for (size_t i = static_cast<size_t>(index) + 1; i < Slots.size(); ++i) {
    c -= DistanceCell;
    SetHeight(*Slots[i], c < minHeight ? maxHeight - (minHeight - c) : c);
  }
  float d = 0;
  for (int i = index - 1; i >= 0; --i) {
    d += DistanceCell;
    SetHeight(*Slots[static_cast<size_t>(i)], d > maxHeight ? minHeight + (d - maxHeight) : d);
  }
}

float SlotsDrum::Height(const Slot& cell) const { return cell.GetNode().LocalPosition().y; }

void SlotsDrum::SetHeight(Slot& cell, float height) { cell.GetNode().SetLocalPosition({0, height}); }

float SlotsDrum::MinHeight() const { return MinPoint ? MinPoint->LocalPosition().y : 0; }

float SlotsDrum::MaxHeight() const { return MaxPoint ? MaxPoint->LocalPosition().y : 0; }

}  // namespace Tavrix::Slot
