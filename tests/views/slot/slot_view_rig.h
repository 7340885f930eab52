#pragma once
// The slot screen on a real scene over the slot rig's composition root: the
// SlotMachine controller with its pieces, machine bodies made by the bound
// factory from the registered templates, frames that run the managers, the components, routines and
// tweens on virtual time, and the spin button pressed through the scene's
// input dispatcher. Sounds asked for and energy offers sent are recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/injectable.h"
#include "engine/anim/tween_runner.h"
#include "engine/base/random.h"
#include "engine/scene/input_dispatcher.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "events/economy_events.h"
#include "events/sound_events.h"
#include "scene/slot_screen.h"
#include "views/slot/slot_machine.h"
#include "views/slot/slot_machine_visual.h"
#include "views/slot/slots_drum.h"
#include "slot/slot_rig.h"
#include "tutor/tutor_save_data.h"

namespace slot_test {

struct SoundLog {
  void OnPlay(const Tavrix::Events::Game_PlaySound& e) {
    played.push_back(std::get<std::string>(e.Name));
    if (e.Loop) looping.push_back(std::get<std::string>(e.Name));
  }
  void OnStop(const Tavrix::Events::Game_StopSound& e) {
    const std::string name = std::get<std::string>(e.Name);
    std::erase(looping, name);
  }
  void OnEnergyOffer() { ++energyOffers; }
  bool Played(const std::string& name) const { return std::find(played.begin(), played.end(), name) != played.end(); }

  std::vector<std::string> played;
  std::vector<std::string> looping;
  int energyOffers = 0;
};

// A PlainConfig whose strip holds only `symbol` (every spin shows three).
inline SlotConfig OnlyConfig(TypeSlot symbol) {
  SlotConfig config = ShippedSettings().SlotConfig;
  config.Slots = {symbol, symbol, symbol};
  config.DropCheat = {};
  config.SpecialDropCheats = {};
  return config;
}

class SlotViewRig : public SlotRig {
 public:
  static constexpr double DT = 1.0 / 50;
  // Every view test draws from the same sequence, whose first spins pay
  // nothing that pauses the machine (no attack or raid), so a test that
  // spins twice never waits on a rival village.
  static constexpr uint64_t DRAW_SEED = 1;

  SlotViewRig() { engine::Random::Seed(DRAW_SEED); }
  ~SlotViewRig() {
    scene.reset();
    engine::TweenRunner::Main().KillAll();
  }

  // Starts the managers with `config` as the slot settings (the plain strip
  // and the shipped looks by default; see SlotRig::Start), then builds the
  // slot screen and runs its first frame.
  Tavrix::Slot::SlotMachine& Open(SlotConfig config = ViewConfig()) {
    Start(std::move(config));
    return Build();
  }
  Tavrix::Slot::SlotMachine& Open(Tavrix::GameSettingsInstaller settings, bool fakeLinks) {
    Start(std::move(settings), fakeLinks);
    return Build();
  }
  // Marks the first-run tutorial as done in the store (for runs with the
  // real tutorial manager).
  void TutorialDone() {
    auto earlier = test_support::LoadSaves(store, &clock);
    earlier->Record<Tavrix::Tutor::TutorSaveData>().Tutors = {"FirstTutor"};
    earlier->ForceSave();
  }
  static SlotConfig ViewConfig() {
    SlotConfig config = PlainConfig();
    config.SlotLevelsMap = ShippedSettings().SlotConfig.SlotLevelsMap;
    return config;
  }

  Tavrix::Slot::SlotMachine& Build() {
    Tavrix::Container& c = root->GetContainer();
    auto& events = Events();
    events.Subscribe<Tavrix::Events::Game_PlaySound>(&sounds, &SoundLog::OnPlay);
    events.Subscribe<Tavrix::Events::Game_StopSound>(&sounds, &SoundLog::OnStop);
    events.Subscribe<Tavrix::Events::OpenEnergyOffer>(&sounds, &SoundLog::OnEnergyOffer);
    scene = std::make_unique<engine::Scene>(time, scheduler);
    scene->SetInjector(Tavrix::MakeInjector<engine::Component>(c));
    scene->Build([&] { Tavrix::Scene::BuildSlotScreen(scene->CreateNode("slot")); });
    Frames(1);
    return Machine();
  }

  Tavrix::Slot::SlotMachine& Machine() { return *scene->FindComponent<Tavrix::Slot::SlotMachine>(); }
  Tavrix::Slot::SlotMachineVisual& Body() { return *Machine().Body(); }
  Tavrix::Slot::SlotsDrum& Reel(size_t i) { return *Body().SlotsDrums.at(i); }
  engine::Node* Find(const std::string& path) { return scene->Find(path); }

  void Frames(int n) {
    engine::FixedStepDriver driver(time, DT, [this] { Frame(); });
    driver.RunFrames(n);
  }
  void Seconds(double s) {
    engine::FixedStepDriver driver(time, DT, [this] { Frame(); });
    driver.RunSeconds(s);
  }
  // The game's frame order: managers, components, routines, tweens, layout,
  // deferred destruction.
  void Frame() {
    root->Tick();
    if (scene) scene->Update();
    scheduler.Update();
    engine::TweenRunner::Main().Update(time.DeltaTime());
    if (scene) {
      scene->Layout();
      scene->EndFrame();
    }
  }

  // Pointer halves on the spin button, through the input dispatcher.
  engine::PointF SpinButtonPixel() {
    const engine::RectF r = Find("slot/slot_machine")->Child(0)->Find("spin_button")->ScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  void Press() { scene->Input().Dispatch({engine::PointerKind::Down, SpinButtonPixel(), {}}); }
  void Release() { scene->Input().Dispatch({engine::PointerKind::Up, SpinButtonPixel(), {}}); }
  void Tap() {
    Press();
    Frames(1);
    Release();
    Frames(1);
  }
  // Runs frames until every reel has stopped (the prize is shown then).
  void UntilReelsStopped() {
    auto turning = [this] {
      for (size_t i = 0; i < 3; ++i)
        if (Reel(i).IsActive()) return true;
      return false;
    };
    for (int i = 0; i < 1000 && turning(); ++i) Frames(1);
  }
  // Runs frames until the spin has ended (at most `limit` seconds).
  void UntilIdle(double limit = 10) {
    for (double t = 0; t < limit && Machine().IsWork(); t += DT) Frames(1);
  }

  SoundLog sounds;
  std::unique_ptr<engine::Scene> scene;
};

}  // namespace slot_test
