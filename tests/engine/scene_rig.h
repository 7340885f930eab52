/*
 * Lets tests step a scene by hand, with no window and no real clock. The driver calls
 * SceneRig::Frame in steps of 1/60 second, while the pointer helpers hand their events to the
 * scene at once, between frames. RecordingTarget and Probe turn drawing and lifecycle hooks into
 * ordered lists that a test can compare with what it expects.
 */
#pragma once
// A scene driven by virtual frames, a draw target that records its calls,
// and a component that notes its lifecycle hooks.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/draw_target.h"
#include "engine/scene/input_dispatcher.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"

namespace engine::scene_test {

// The order of the members matters. The scheduler is built from time, the scene from both, and the
// driver from time, and they are destroyed in reverse. The driver's callback holds this, so a
// copied or moved rig would go on stepping the original.
struct SceneRig {
  FrameTime time;
  Scheduler scheduler{time};
  Scene scene{time, scheduler};
  FixedStepDriver driver{time, 1.0 / 60, [this] { Frame(); }};

  // The frame loop's order, without input and drawing.
  void Frame() {
    // Layout comes after components and routines so that it sees what both changed in this frame.
    // EndFrame comes last, which keeps destroyed nodes valid for the steps before it.
    scene.Update();
    scheduler.Update();
    scene.Layout();
    scene.EndFrame();
  }
  void Press(PointF p) { scene.Input().Dispatch({PointerKind::Down, p, {}}); }
  void Move(PointF p) { scene.Input().Dispatch({PointerKind::Move, p, {}}); }
  void Release(PointF p) { scene.Input().Dispatch({PointerKind::Up, p, {}}); }
  // The notches travel in the y part of the third field, which the other helpers leave at its
  // default.
  void Wheel(PointF p, float notches) { scene.Input().Dispatch({PointerKind::Wheel, p, {0, notches}}); }
};

// The initialisers below follow the field order of Call, so a new field in the middle would shift
// the values after it.
struct RecordingTarget : IDrawTarget {
  struct Call {
    std::string kind;  // "rect", "picture", "text", "push", "pop"
    std::string name;  // picture name or text
    DrawQuad quad;
    Fill fill;
    TextStyle style;
    RectF clip;
  };
  SizeF size{1080, 1920};
  std::vector<Call> calls;

  SizeF PixelSize() const override { return size; }
  void DrawRect(const DrawQuad& q) override { calls.push_back({"rect", "", q, {}, {}, {}}); }
  void DrawPicture(std::string_view picture, const DrawQuad& q, const Fill& f) override {
    // Stores its own string, because the view may no longer be valid when the test reads the list.
    calls.push_back({"picture", std::string(picture), q, f, {}, {}});
  }
  void DrawText(std::string_view text, const TextStyle& s, const DrawQuad& box) override {
    calls.push_back({"text", std::string(text), box, {}, s, {}});
  }
  void PushClip(const RectF& r) override { calls.push_back({"push", "", {}, {}, {}, r}); }
  void PopClip() override { calls.push_back({"pop", "", {}, {}, {}, {}}); }

  // Gives one word per call, joined with the name if there is one: a rectangle and then the
  // picture "coin" become "rect", "picture:coin".
  std::vector<std::string> Summary() const {
    std::vector<std::string> out;
    for (auto& c : calls) out.push_back(c.name.empty() ? c.kind : c.kind + ":" + c.name);
    return out;
  }
};

// Notes "<tag>.<Hook>" into a shared log for every hook.
class Probe : public Component {
 public:
  // The log is kept by pointer and must outlive the probe, which still writes to it in OnDestroy.
  Probe(std::vector<std::string>& log, std::string tag) : _log(&log), _tag(std::move(tag)) {}
  const std::string& Tag() const { return _tag; }
  std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new Probe(*this)); }

  // These run after the hook has been noted, so whatever a callback logs follows the hook's own
  // entry.
  std::function<void(Probe&)> on_awake, on_enable, on_start, on_update, on_destroy;

 protected:
  // A clone writes to the same log under a marked tag, so "a" becomes "a'". The callbacks are left
  // out on purpose of the initialiser list and start empty in the clone.
  Probe(const Probe& other) : Component(other), _log(other._log), _tag(other._tag + "'") {}
  void Note(const char* hook) { _log->push_back(_tag + "." + hook); }
  void OnInject() override { Note("OnInject"); }
  void Awake() override {
    Note("Awake");
    if (on_awake) on_awake(*this);
  }
  void OnEnable() override {
    Note("OnEnable");
    if (on_enable) on_enable(*this);
  }
  void Start() override {
    Note("Start");
    if (on_start) on_start(*this);
  }
  void Update() override {
    Note("Update");
    if (on_update) on_update(*this);
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override {
    Note("OnDestroy");
    if (on_destroy) on_destroy(*this);
  }
  void OnSizeChanged() override { Note("OnSizeChanged"); }

 private:
  std::vector<std::string>* _log;
  std::string _tag;
};

}  // namespace engine::scene_test
