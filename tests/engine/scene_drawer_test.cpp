/*
 * Draws small scenes into a target that records its calls, then checks which calls were made, in
 * what order and with what geometry. The drawer walks the node tree and turns enabled components
 * into pictures, text, plain rectangles and pairs of clip push and pop. Positions come out in
 * window pixels, after node transforms and the canvas scale have been applied. The particle tests
 * first advance an emitter with driver frames, since its particles age only as frames run, and
 * then inspect the particles or draw them.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_drawer.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_emitter.h"
#include "engine/ui/text_label.h"
#include "scene_rig.h"

namespace engine::scene_test {
namespace {

struct DrawTest : ::testing::Test {
  SceneRig rig;
  RecordingTarget target;
  SceneDrawer drawer;
  // Clearing first makes Summary and the call indexes describe the latest pass alone, so one test
  // can draw several times.
  void Draw() {
    target.calls.clear();
    drawer.Draw(rig.scene, target);
  }
};

TEST_F(DrawTest, WalksActiveNodesInHierarchyOrder) {
  Node& back = rig.scene.CreateNode("back");
  back.AddComponent<Image>("background");
  Node& child = back.AddChild("child");
  child.AddComponent<Image>("coin");
  child.AddComponent<TextLabel>("12K");
  Node& hidden = back.AddChild("hidden");
  hidden.AddComponent<Image>("never");
  hidden.SetActive(false);
  Node& front = rig.scene.CreateNode("front");
  // An image without a picture is drawn as a plain rectangle, hence the "rect" that ends the first
  // summary.
  Image& plain = front.AddComponent<Image>();
  front.AddComponent<Image>("disabled").SetEnabled(false);
  Draw();
  EXPECT_EQ(target.Summary(), (std::vector<std::string>{"picture:background", "picture:coin", "text:12K", "rect"}));
  // The child already precedes its hidden sibling, so this changes nothing visible. Moving front
  // ahead of back adds nothing either, as one of its images is transparent and the other disabled.
  child.SetAsFirstSibling();
  front.SetAsFirstSibling();
  plain.SetColor({10, 20, 30, 0});  // fully transparent: nothing to draw
  Draw();
  EXPECT_EQ(target.Summary(), (std::vector<std::string>{"picture:background", "picture:coin", "text:12K"}));
}

TEST_F(DrawTest, QuadsAreInWindowPixelsWithInheritedTransformAndAlpha) {
  rig.scene.GetCanvas().SetWindowSize({540, 1200});  // scale 0.5, 120 px bars top and bottom
  Node& parent = rig.scene.CreateNode("parent");
  parent.SetFixed({0.5f, 0.5f}, {400, 400});
  parent.SetLocalScale({2, 2});
  parent.SetLocalRotation(30);
  parent.SetAlpha(0.5f);
  Node& child = parent.AddChild("child");
  child.SetFixed({0.5f, 0.5f}, {100, 50});
  Image& image = child.AddComponent<Image>("gem");
  image.SetColor({255, 255, 255, 200});
  image.SetFillMethod(FillMethod::Radial);
  image.SetFillAmount(0.3f);
  TextStyle style;
  style.size = 40;
  style.outline = 4;
  child.AddComponent<TextLabel>("Spin", style);
  target.size = {540, 1200};
  Draw();
  // The canvas does not fill the window: drawing keeps to it, off the bars.
  ASSERT_EQ(target.Summary(), (std::vector<std::string>{"push", "picture:gem", "text:Spin", "pop"}));
  // The 1080 x 1920 canvas at scale 0.5 takes 540 x 960 of the window, and half of the remaining
  // 240 px lies above it.
  EXPECT_EQ(target.calls[0].clip, (RectF{0, 120, 540, 960}));
  const auto& pic = target.calls[1];
  EXPECT_NEAR(pic.quad.center.x, 270, 1e-3);
  EXPECT_NEAR(pic.quad.center.y, 600, 1e-3);
  EXPECT_NEAR(pic.quad.size.w, 100, 1e-3) << "100 units x parent scale 2 x canvas 0.5";
  EXPECT_NEAR(pic.quad.size.h, 50, 1e-3);
  EXPECT_NEAR(pic.quad.rotation, 30, 1e-3);
  EXPECT_EQ(pic.quad.color.a, 100) << "200 x parent alpha 0.5";
  EXPECT_EQ(pic.fill.method, FillMethod::Radial);
  EXPECT_FLOAT_EQ(pic.fill.amount, 0.3f);
  const auto& text = target.calls[2];
  EXPECT_NEAR(text.style.size, 40, 1e-3) << "40 units x 2 x 0.5";
  EXPECT_NEAR(text.style.outline, 4, 1e-3);
  // An opaque 255 x parent alpha 0.5 is 127.5, which rounds up to 128.
  EXPECT_EQ(text.style.color.a, 128);

  parent.SetAlpha(0);
  Draw();
  EXPECT_EQ(target.Summary(), (std::vector<std::string>{"push", "pop"})) << "an invisible subtree is skipped";
}

TEST_F(DrawTest, ClipRectanglesNestAroundChildren) {
  Node& outer = rig.scene.CreateNode("outer");
  outer.SetFixed({0.5f, 0.5f}, {600, 800});
  outer.SetClipChildren(true);
  // The node's own picture is recorded before the first push: the clip applies to its children,
  // not to itself.
  outer.AddComponent<Image>("frame");
  Node& inner = outer.AddChild("inner");
  inner.SetFixed({0.5f, 1}, {200, 100}, {0, -50});
  inner.SetClipChildren(true);
  inner.AddChild("cell").AddComponent<Image>("cell");
  Node& empty_clip = rig.scene.CreateNode("empty");
  empty_clip.SetClipChildren(true);  // no children: no clip calls
  rig.scene.CreateNode("after").AddComponent<Image>("after");
  Draw();
  EXPECT_EQ(target.Summary(),
            (std::vector<std::string>{"picture:frame", "push", "push", "picture:cell", "pop", "pop", "picture:after"}));
  // 600 x 800 centred on the 1080 x 1920 canvas leaves 240 at each side and 560 above.
  EXPECT_EQ(target.calls[1].clip, (RectF{240, 560, 600, 800}));
  // The inner centre is 50 below the outer top edge and its height is 100, so both tops meet at
  // 560; x is 540 - 100.
  EXPECT_EQ(target.calls[2].clip, (RectF{440, 560, 200, 100}));
}

TEST(SceneParticles, EmitFlyFadeAndStopPlayingWhenTheLastDies) {
  SceneRig rig;
  ParticleSettings settings;
  settings.picture = "spark";
  settings.emission_rate = 30;
  settings.lifetime = 0.5f;
  settings.speed = 200;
  settings.gravity = 400;
  settings.max_particles = 100;
  Node& n = rig.scene.CreateNode("fx");
  ParticleEmitter& fx = n.AddComponent<ParticleEmitter>(settings, 7);
  EXPECT_FALSE(fx.IsPlaying());
  fx.Play();
  rig.driver.RunFrames(60);  // 1 s at 30 per second, each living 0.5 s
  // In the steady state 30 per second x 0.5 s gives 15 live particles; emission and expiry fall on
  // frame boundaries, so one more or less is accepted.
  EXPECT_NEAR(static_cast<int>(fx.Particles().size()), 15, 1);
  for (const auto& p : fx.Particles()) EXPECT_LT(p.age, 0.5f);
  fx.Stop();
  EXPECT_TRUE(fx.IsPlaying()) << "live particles keep it playing";
  // At 60 frames a second, 29 frames are 0.483 s, just inside the life of the youngest particle.
  // The 2 frames that follow reach 0.517 s and outlast it.
  rig.driver.RunFrames(29);
  EXPECT_TRUE(fx.IsPlaying());
  rig.driver.RunFrames(2);
  EXPECT_FALSE(fx.IsPlaying());

  // A burst works on a stopped emitter, and the exact count of 5 shows that no old particle is
  // left.
  fx.Burst(5);
  EXPECT_EQ(fx.Particles().size(), 5u);
  RecordingTarget target;
  SceneDrawer drawer;
  rig.driver.RunFrames(15);  // half their lives
  drawer.Draw(rig.scene, target);
  ASSERT_EQ(target.calls.size(), 5u);
  for (const auto& c : target.calls) {
    EXPECT_EQ(c.name, "spark");
    EXPECT_NEAR(c.quad.color.a, 128, 2) << "faded halfway";
  }
  // After 15 frames gravity has taken 400 x 0.25 = 100 off a vertical speed of at most 200. The
  // bound uses 0.24 s, that is 104, to leave room for rounding.
  for (const auto& p : fx.Particles()) EXPECT_LT(p.velocity.y, 200 - 400 * 0.24f) << "gravity pulls down";
}

TEST(SceneParticles, SameSeedSameParticlesAndThePoolIsCapped) {
  SceneRig rig;
  ParticleSettings settings;
  settings.max_particles = 8;
  Node& n = rig.scene.CreateNode("fx");
  ParticleEmitter& a = n.AddComponent<ParticleEmitter>(settings, 42);
  // Both emitters sit on one node with equal settings and seed, so their positions can be compared
  // exactly, without a tolerance.
  ParticleEmitter& b = n.AddComponent<ParticleEmitter>(settings, 42);
  a.Burst(20);
  b.Burst(20);
  ASSERT_EQ(a.Particles().size(), 8u);
  rig.driver.RunFrames(10);
  for (size_t i = 0; i < a.Particles().size(); ++i) {
    EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
  }
  n.SetActive(false);
  EXPECT_FALSE(a.IsPlaying()) << "deactivating clears the effect";
}

}  // namespace
}  // namespace engine::scene_test
