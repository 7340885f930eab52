#pragma once
// Forwards the pointer events of its node to five listener slots, each given
// the pointer's current position in window pixels. It needs a raycast target
// on its node or below (an Image, a HitArea) to be hit. It receives the drags
// that start on it.

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/pointer_event.h"

namespace engine {

class PointerReceiver : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
 public:
  Signal<PointF> OnPointerDownEvent;
  Signal<PointF> OnPointerUpEvent;
  Signal<PointF> OnBeginDragEvent;
  Signal<PointF> OnDragEvent;
  Signal<PointF> OnEndDragEvent;

  void OnPointerDown(const PointerEventData& data) override { OnPointerDownEvent.Invoke(data.position); }
  void OnPointerUp(const PointerEventData& data) override { OnPointerUpEvent.Invoke(data.position); }
  void OnBeginDrag(const PointerEventData& data) override { OnBeginDragEvent.Invoke(data.position); }
  void OnDrag(const PointerEventData& data) override { OnDragEvent.Invoke(data.position); }
  void OnEndDrag(const PointerEventData& data) override { OnEndDragEvent.Invoke(data.position); }

  // Copies start with empty slots.
  std::unique_ptr<Component> Clone() const override {
    auto copy = std::make_unique<PointerReceiver>();
    copy->SetEnabled(Enabled());
    return copy;
  }
};

}  // namespace engine
