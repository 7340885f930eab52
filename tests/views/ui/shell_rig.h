#pragma once
// The shell's views on the real managers: the layer roots and the shell's
// scene content (column, header, menu, privacy window) over a ViewGame, with
// pointer and key helpers in script coordinates (reference units, top-left
// origin; the rig's window is the 1080 x 1920 canvas, so pixels match).

#include <vector>

#include "core/subscriptions.h"
#include "engine/scene/input_dispatcher.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_dump.h"
#include "engine/scene/tap_aim.h"
#include "engine/store/memory_key_value_store.h"
#include "events/screen_events.h"
#include "kit/layers.h"
#include "kit/popup_motion.h"
#include "scene/layer_roots.h"
#include "scene/shell_scene.h"
#include "support/view_rig.h"
#include "views/ui/menu_panel.h"
#include "views/ui/privacy_window.h"
#include "views/ui/scroll_area.h"

namespace Tavrix::UI::test {

struct SwapLog {
  std::vector<ScrollAreaDirectionSwap> swaps;
  void OnSwap(const Events::SwapScreenEvent& e) { swaps.push_back(e.Direction); }
};

class ShellRig {
 public:
  explicit ShellRig(bool afterTutorial = true) : game(store) {
    game.scene->Build([&] {
      Scene::BuildLayers(*game.scene);
      Scene::BuildShell(*game.scene);
    });
    if (afterTutorial)
      game.StartAfterTutorial();
    else
      game.Start();
    // The fake ad wrapper asks for consent at once: give it, so the privacy
    // window does not cover the screens (its own test asks again).
    game.Frames(2);
    if (auto* privacy = scene().FindComponent<PrivacyWindow>()) privacy->Accept();
    // ... and let it finish closing: it refuses taps while it does.
    game.Seconds(Scene::Kit::PopupMotion::CLOSE_SECONDS + 0.05);
    _subs.Bind(game.Events());
    _subs.Subscribe<Events::SwapScreenEvent>(&log, &SwapLog::OnSwap);
  }

  engine::Scene& scene() { return *game.scene; }
  ScrollArea& area() { return *scene().FindComponent<ScrollArea>(); }
  MenuPanel& menu() { return *scene().FindComponent<MenuPanel>(true); }
  engine::Node& Node(const char* path) { return *scene().Find(path); }

  void Press(engine::PointF p) { scene().Input().Dispatch({engine::PointerKind::Down, p, {}}); }
  void Move(engine::PointF p) { scene().Input().Dispatch({engine::PointerKind::Move, p, {}}); }
  void Release(engine::PointF p) { scene().Input().Dispatch({engine::PointerKind::Up, p, {}}); }
  void Drag(engine::PointF from, engine::PointF to) {
    Press(from);
    Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
    Move(to);
    Release(to);
  }
  // Taps the centre of the node at `path`, as `tap-node` does: only where a
  // finger could reach it.
  void TapNode(const char* path) {
    const engine::TapAim aim = engine::AimTap(scene(), path);
    ASSERT_NE(aim.node, nullptr) << path;
    ASSERT_TRUE(aim.Reachable()) << aim.refusal;
    const engine::PointF centre = aim.point;
    Press(centre);
    game.Frames(1);
    Release(centre);
  }
  void Key(const char* name) {
    scene().Input().DispatchKey({name, true});
    scene().Input().DispatchKey({name, false});
  }

  engine::MemoryKeyValueStore store;
  test_support::ViewGame game;
  SwapLog log;

 private:
  Subscriptions _subs;
};

}  // namespace Tavrix::UI::test
