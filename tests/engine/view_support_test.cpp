// Engine pieces the views stand on: mirroring, 9-slice and preserve-aspect
// images, shrink-to-fit text, particle durations, hit tests of faded nodes,
// pointer cancel and keys.
#include <gtest/gtest.h>

#include "engine/scene/scene_drawer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_emitter.h"
#include "engine/ui/text_label.h"
#include "scene_rig.h"

namespace engine::scene_test {
namespace {

// A recording target that knows picture sizes and measures text as the
// estimate does, and records sliced drawing.
struct SizedTarget : RecordingTarget {
  // The 2:1 ratio is what the aspect-keeping steps rest on: it fills a 600 by 300 box and takes
  // 400 by 200 in a 400 by 400 one.
  SizeF picture_size{200, 100};
  std::vector<std::pair<float, float>> slices;  // (border, border pixels)
  // Notes the slice numbers, then passes the quad on as a plain picture draw, so a sliced image
  // goes through `DrawPicture` as well.
  void DrawPictureSliced(std::string_view picture, const DrawQuad& q, float border, float pixels) override {
    slices.emplace_back(border, pixels);
    DrawPicture(picture, q, {});
  }
  SizeF PictureSize(std::string_view) override { return picture_size; }
};

struct ViewDraw : ::testing::Test {
  SceneRig rig;
  SizedTarget target;
  SceneDrawer drawer;
  // Both lists are emptied first, so `calls[0]` and `slices[0]` belong to the latest draw even
  // when a test draws many times.
  void Draw() {
    target.calls.clear();
    target.slices.clear();
    drawer.Draw(rig.scene, target);
  }
  Node& Box(SizeF size) {
    Node& n = rig.scene.CreateNode("box");
    n.SetFixed({0.5f, 0.5f}, size);
    return n;
  }
};

// A vertical mirror equals a horizontal one plus a half turn. So {1, -1} expects the flip and 180
// degrees, while {-1, -1} is a half turn alone: its two mirrorings cancel and no flip is left.
TEST_F(ViewDraw, NegativeScaleMirrorsInsteadOfTurningUpsideDown) {
  Node& n = Box({100, 50});
  n.AddComponent<Image>("hammer");
  struct Case {
    PointF scale;
    float rotation;
    bool flip;
    float want_rotation;
  };
  for (const Case& c : {Case{{1, 1}, 0, false, 0}, Case{{-1, 1}, 0, true, 0}, Case{{-1, 1}, 30, true, 30},
                        Case{{1, -1}, 0, true, 180}, Case{{-1, -1}, 0, false, 180}}) {
    // One node serves all the cases, so scale and rotation are both set each round and nothing
    // carries over from the case before.
    n.SetLocalScale(c.scale);
    n.SetLocalRotation(c.rotation);
    Draw();
    ASSERT_EQ(target.calls.size(), 1u);
    const DrawQuad& q = target.calls[0].quad;
    EXPECT_EQ(q.flip_x, c.flip) << c.scale.x << "," << c.scale.y;
    // The remainder brings the difference into -180 to 180, so equal angles written differently
    // match: -180 against a wanted 180 differs by -360, which becomes 0.
    EXPECT_NEAR(std::remainder(q.rotation - c.want_rotation, 360.f), 0, 1e-3) << c.scale.x << "," << c.scale.y;
    // The size stays positive under a negative scale; the mirroring may show only in the flip and
    // the rotation.
    EXPECT_NEAR(q.size.w, 100, 1e-3);
    EXPECT_NEAR(q.size.h, 50, 1e-3);
  }
}

TEST_F(ViewDraw, SlicedAndAspectKeepingImages) {
  Node& panel = Box({600, 300});
  auto& image = panel.AddComponent<Image>("panel_popup");
  image.SetSlice(96, 64);
  Draw();
  ASSERT_EQ(target.slices.size(), 1u);
  EXPECT_FLOAT_EQ(target.slices[0].first, 96);
  EXPECT_FLOAT_EQ(target.slices[0].second, 64);  // the rig's canvas is drawn at scale 1

  // A zero border turns slicing off again, so the next draw has to leave `slices` empty.
  image.SetSlice(0, 0);
  image.SetPreserveAspect(true);  // a 2:1 picture in a 2:1 box fills it
  Draw();
  EXPECT_TRUE(target.slices.empty());
  EXPECT_NEAR(target.calls[0].quad.size.w, 600, 1e-3);
  panel.SetSizeDelta({400, 400});  // in a square box it keeps 2:1, centred
  Draw();
  EXPECT_NEAR(target.calls[0].quad.size.w, 400, 1e-3);
  EXPECT_NEAR(target.calls[0].quad.size.h, 200, 1e-3);
  // The picture is 200 high in a box of 400, so centring leaves 100 above and 100 below, and the
  // quad keeps the box's own centre.
  EXPECT_NEAR(target.calls[0].quad.center.y, 960, 1e-3);
}

// The same label goes through every step. The size is read from the recorded draw, not from the
// label, so each change needs a `Draw` before its check.
TEST_F(ViewDraw, LongTextShrinksToItsBoxDownToTheMinimum) {
  Node& n = Box({400, 80});
  TextStyle style;
  style.size = 60;
  style.wrap = false;
  // Three characters take 3 * 0.55 * 60 = 99 of the 400 available, so neither of the first two
  // draws has a reason to shrink.
  auto& label = n.AddComponent<TextLabel>("135", style);
  Draw();
  EXPECT_FLOAT_EQ(target.calls[0].style.size, 60) << "no minimum: never shrinks";
  label.SetMinFontSize(30);
  Draw();
  EXPECT_FLOAT_EQ(target.calls[0].style.size, 60) << "fits already";
  label.SetText("You won 135000000");  // 17 characters * 0.55 em > 400 at 60
  Draw();
  // At size 60 the text is 17 * 0.55 * 60 = 561 wide. It fits 400 at about 42.8, which lies
  // between the minimum of 30 and the styled 60, so neither bound decides the result.
  const float fitted = target.calls[0].style.size;
  EXPECT_LT(fitted, 60);
  EXPECT_GE(fitted, 30);
  // The half unit over 400 allows for a fit that ends a hair beyond the box.
  EXPECT_LE(EstimateTextSize(label.Text(), target.calls[0].style, 400).w, 400.5f);
  // Even at 30 this is 200 * 0.55 * 30 = 3300 wide, so no permitted size fits and the minimum wins
  // over the box.
  label.SetText(std::string(200, '9'));
  Draw();
  EXPECT_FLOAT_EQ(target.calls[0].style.size, 30) << "stops at the minimum";
  // A wrapped text shrinks until its widest word fits a line: a tall box
  // holds the word broken in two, but a word never breaks inside.
  n.SetSizeDelta({400, 300});
  style.wrap = true;
  label.SetStyle(style);
  label.SetText("Sound Soundeffektregler");  // 17 characters * 0.55 em > 400 at 60
  Draw();
  const float word = target.calls[0].style.size;
  EXPECT_LT(word, 60);
  // A copy with wrapping off measures the word as one unbroken line, which is the width that has
  // to fit the box.
  TextStyle line = target.calls[0].style;
  line.wrap = false;
  EXPECT_LE(EstimateTextSize("Soundeffektregler", line, 0).w, 400.5f);
  // The widest word, "effects", needs 7 * 0.55 * 60 = 231, so wrapping alone is enough, though the
  // whole text on one line would be 792 wide. The full size coming back also shows that an earlier
  // shrink does not stick.
  label.SetText("Sound effects sound good");  // short words wrap as they are
  Draw();
  EXPECT_FLOAT_EQ(target.calls[0].style.size, 60);
  // Components measure through the scene (an estimate without a renderer).
  EXPECT_NEAR(rig.scene.MeasureText("abcd", style, 1000).w, 4 * 0.55f * 60, 1e-3);
}

// Emission ends at 1 s, and a particle born just before that lives until about 1.5 s. The checks
// at 0.95, 1.05 and 1.65 s fall on either side of those two moments.
TEST(ViewParticles, ADurationStopsTheEmitterAndThenItStopsPlaying) {
  SceneRig rig;
  ParticleSettings settings;
  settings.emission_rate = 100;
  settings.lifetime = 0.5f;
  settings.duration = 1;
  auto& emitter = rig.scene.CreateNode("fx").AddComponent<ParticleEmitter>(settings);
  emitter.Play();
  rig.driver.RunSeconds(0.95);
  EXPECT_TRUE(emitter.IsEmitting());
  rig.driver.RunSeconds(0.1);
  EXPECT_FALSE(emitter.IsEmitting());
  EXPECT_TRUE(emitter.IsPlaying()) << "live particles finish their lives";
  // There must be live particles here, or the emitter would have nothing to keep playing for after
  // its emission stopped.
  const size_t emitted = emitter.Particles().size();
  EXPECT_GT(emitted, 0u);
  rig.driver.RunSeconds(0.6);
  EXPECT_FALSE(emitter.IsPlaying());
  // Play starts a new full duration.
  emitter.Play();
  // More than two seconds have passed since the first `Play`, so still emitting here means the
  // duration is counted from the second one.
  rig.driver.RunSeconds(0.5);
  EXPECT_TRUE(emitter.IsEmitting());
}

struct ViewInput : ::testing::Test {
  SceneRig rig;
  int clicks = 0;
  Button* button = nullptr;
  void SetUp() override {
    Node& n = rig.scene.CreateNode("button");
    n.SetFixed({0.5f, 0.5f}, {400, 200});
    n.AddComponent<Image>("button_green");
    // The pointer is borrowed: the component sits on a node of the rig's scene, and the fixture
    // must not delete it.
    button = &n.AddComponent<Button>();
    button->AddListener([this] { ++clicks; });
  }
};

TEST_F(ViewInput, ImagesCatchNothingByDefaultAndFadedNodesAreNotHit) {
  Node& art = rig.scene.CreateNode("art");  // decorative, over the button
  art.SetStretch();
  art.AddComponent<Image>("clouds");
  rig.Press({540, 960});
  rig.Release({540, 960});
  EXPECT_EQ(clicks, 1) << "decorative art lets the tap through";

  Node& popup = rig.scene.CreateNode("faded_popup");
  popup.SetStretch();
  // Made a raycast target on purpose, so that only the zero alpha can explain the tap reaching the
  // button underneath.
  popup.AddComponent<Image>().SetRaycastTarget(true);
  popup.SetAlpha(0);
  rig.Press({540, 960});
  rig.Release({540, 960});
  EXPECT_EQ(clicks, 2) << "a popup faded to nothing blocks nothing";
  // Half faded is enough to catch the pointer again: the same point now hits the popup and not the
  // button.
  popup.SetAlpha(0.5f);
  EXPECT_EQ(rig.scene.Input().HitTest({540, 960})->GetNode().Name(), "faded_popup");
}

TEST_F(ViewInput, CancelReleasesTheHeldPressWithoutAClick) {
  rig.Press({540, 960});
  EXPECT_TRUE(button->IsPressed());
  rig.scene.Input().Cancel();
  // The press is held in two places, the button's own state and the scene's input, and cancelling
  // has to clear both.
  EXPECT_FALSE(button->IsPressed());
  EXPECT_FALSE(rig.scene.Input().IsPressed());
  rig.Release({540, 960});  // the release that comes late is ignored
  EXPECT_EQ(clicks, 0);
  rig.scene.Input().Cancel();  // nothing held: nothing happens
  EXPECT_EQ(clicks, 0);
}

class KeyProbe : public Component, public IKeyHandler {
 public:
  // The log is held by reference and shared between probes, so its order is the order in which
  // handlers were asked. It must outlive every key dispatched to them.
  KeyProbe(std::vector<std::string>& log, std::string tag, bool consume)
      : _log(log), _tag(std::move(tag)), _consume(consume) {}
  // An entry reads like "popup:escape+", with "+" for down and "-" for up. The return value tells
  // the dispatcher whether to stop here.
  bool OnKey(const KeyEvent& key) override {
    _log.push_back(_tag + ":" + key.name + (key.down ? "+" : "-"));
    return _consume;
  }

 private:
  std::vector<std::string>& _log;
  std::string _tag;
  bool _consume;
};

// Nodes created later lie on top, so the popup is asked before the menu. The hidden node would
// come first and consume the key, but it is inactive and must be passed over.
TEST(ViewKeys, TopmostHandlerFirstUntilOneConsumes) {
  SceneRig rig;
  std::vector<std::string> log;
  rig.scene.CreateNode("screens").AddComponent<KeyProbe>(log, "menu", true);
  Node& popups = rig.scene.CreateNode("popups");
  popups.AddComponent<KeyProbe>(log, "popup", false);
  Node& hidden = rig.scene.CreateNode("hidden");
  hidden.AddComponent<KeyProbe>(log, "hidden", true);
  hidden.SetActive(false);
  EXPECT_TRUE(rig.scene.Input().DispatchKey({"escape", true}));
  EXPECT_EQ(log, (std::vector<std::string>{"popup:escape+", "menu:escape+"}));
  log.clear();
  // With the menu inactive no consumer is left: the popup still sees the key, and the dispatch
  // reports false.
  rig.scene.Find("/screens")->SetActive(false);
  EXPECT_FALSE(rig.scene.Input().DispatchKey({"escape", false}));
  EXPECT_EQ(log, (std::vector<std::string>{"popup:escape-"}));
}

}  // namespace
}  // namespace engine::scene_test
