// The window protocol, the side menu, the privacy window, the ad card and
// the background that ignores the safe area.
#include <gtest/gtest.h>

#include "ad/ad_presenter.h"
#include "core/lock_manager.h"
#include "engine/scene/safe_area.h"
#include "engine/ui/button.h"
#include "events/ad_events.h"
#include "events/map_events.h"
#include "events/screen_events.h"
#include "kit/prefab_registry.h"
#include "shell_rig.h"
#include "views/sound/setting_window.h"
#include "tutor/tutor_lock_window.h"
#include "views/ui/ad_card.h"
#include "views/ui/back_ignore_safe_area.h"
#include "views/ui/base_window.h"
#include "views/ui/privacy_window.h"
#include "views/ui/screen_ad_presenter.h"

namespace Tavrix::UI::test {
namespace {

// Exercises the windows on a ShellRig and judges them by node positions, active flags and the
// events they send. Open and close requests are broadcast with a TypeKey: the window with that key
// opens and the others close, so the empty type here, which belongs to no window, closes them all.
// The privacy window stays outside this exchange and answers its own consent event. Slides and
// countdowns need game time, so the tests advance the clock before reading a result. The ad tests
// hand ScreenAdPresenter a request and collect the outcome through its callback, with a scene
// attached or without one.
struct OtherWindow {};

// The horizontal position tells the menu's state: minus its full width is out of view, minus a
// tenth of it is open. A menu 800 units wide would rest at -800 and open at -80.
float MenuX(ShellRig& rig) { return rig.menu().GetNode().AnchoredPosition().x; }

TEST(MenuPanel, OpensFromTheHeaderAndClosesForSettingsScreensAndEscape) {
  ShellRig rig;
  const float width = rig.menu().GetNode().SizeDelta().x;
  EXPECT_FLOAT_EQ(MenuX(rig), -width);
  EXPECT_FALSE(rig.Node("/overlay/windows/menu/close").ActiveSelf());

  rig.TapNode("header/menu");
  rig.game.Seconds(0.8);
  EXPECT_NEAR(MenuX(rig), -0.1f * width, 1e-3);
  EXPECT_TRUE(rig.Node("/overlay/windows/menu/close").ActiveSelf());

  // Settings: the menu slides out in 0.35 s, the settings host shows.
  rig.TapNode("menu/settings");
  rig.game.Seconds(0.2);
  EXPECT_GT(MenuX(rig), -width) << "still sliding";
  // The two waits add up to 0.4 s, just past the 0.35 s slide, while the first one ends inside it.
  rig.game.Seconds(0.2);
  EXPECT_FLOAT_EQ(MenuX(rig), -width);
  EXPECT_FALSE(rig.Node("/overlay/windows/menu/close").ActiveSelf());
  EXPECT_TRUE(rig.Node("/overlay/windows/settings").ActiveSelf());
  EXPECT_TRUE(rig.menu().GetNode().ActiveSelf()) << "the menu only moves out of view";

  // Another window's request closes the settings host; a screen change and
  // Escape close the menu.
  rig.TapNode("header/menu");
  rig.game.Seconds(0.8);
  EXPECT_FALSE(rig.Node("/overlay/windows/settings").ActiveSelf());
  rig.game.Send(Events::ChangeScreenEvent{ScrollAreaScreen::Game});
  rig.game.Seconds(0.4);
  EXPECT_FLOAT_EQ(MenuX(rig), -width);
  // Escape opens the menu when nothing is open, and closes it when it is.
  rig.Key("escape");
  rig.game.Seconds(0.8);
  EXPECT_TRUE(rig.menu().IsOpen());
  rig.Key("escape");
  rig.game.Seconds(0.4);
  EXPECT_FLOAT_EQ(MenuX(rig), -width);
  EXPECT_FALSE(rig.menu().IsOpen());
}

TEST(MenuPanel, ACloseDuringTheSlideInSlidesOutFromWhereItIs) {
  ShellRig rig;
  const float width = rig.menu().GetNode().SizeDelta().x;
  rig.game.Send(Events::TryOpenWindowEvent{TypeKey::Of<MenuPanel>()});
  // Stops partway through the opening slide, so that the close request arrives while the menu is
  // still moving.
  rig.game.Seconds(0.2);
  rig.game.Send(Events::TryCloseWindowEvent{TypeKey::Of<MenuPanel>()});
  // One frame is enough to show where the close begins: near the open position the menu is still
  // well to the right of half its width.
  rig.game.Frames(1);
  // The open move snapped to its end, then the close starts from there.
  EXPECT_GT(MenuX(rig), -0.5f * width);
  rig.game.Seconds(0.4);
  EXPECT_FLOAT_EQ(MenuX(rig), -width);
}

TEST(WindowProtocol, TheTutorialWindowLockOpensNothingButStillClosesTheOthers) {
  ShellRig rig;
  // The menu is opened before the lock is taken, so that there is a window left to close under the
  // lock.
  rig.game.Send(Events::TryOpenWindowEvent{TypeKey::Of<MenuPanel>()});
  rig.game.Seconds(0.8);
  auto& locks = rig.game.Resolve<LockManager>();
  locks.Lock<Tutor::TutorLockWindow>();
  // This request has two effects to tell apart: the menu must still close, while the settings
  // window it names must stay shut.
  rig.game.Send(Events::TryOpenWindowEvent{TypeKey::Of<Sound::SettingWindow>()});
  rig.game.Seconds(0.4);
  EXPECT_FALSE(rig.menu().IsOpen());
  EXPECT_FALSE(rig.Node("/overlay/windows/settings").ActiveSelf());
  rig.game.Send(Events::TryOpenWindowEvent{TypeKey::Of<MenuPanel>()});
  EXPECT_FALSE(rig.menu().IsOpen());
  locks.Unlock<Tutor::TutorLockWindow>();
  // A request for a type no window has closes everything.
  rig.game.Send(Events::TryOpenWindowEvent{TypeKey::Of<Sound::SettingWindow>()});
  EXPECT_TRUE(rig.Node("/overlay/windows/settings").ActiveSelf());
  rig.game.Send(Events::TryOpenWindowEvent{TypeKey::Of<OtherWindow>()});
  EXPECT_FALSE(rig.Node("/overlay/windows/settings").ActiveSelf());
}

TEST(PrivacyWindow, ShownOnTheConsentRequestAcceptStoresAndTells) {
  ShellRig rig;
  engine::Node& window = rig.Node("/overlay/privacy/window");
  EXPECT_FALSE(window.ActiveSelf());
  int accepted = 0;
  struct Counter {
    int* n;
    void On() { ++*n; }
  } counter{&accepted};
  // Subscribed after the rig has given its own consent during setup, so the counter sees just the
  // acceptance made in this test.
  Subscriptions subs(rig.game.Events());
  subs.Subscribe<Events::PrivacyAcceptEvent>(&counter, &Counter::On);

  rig.game.Send(Events::OpenPrivacyAcceptEvent{});
  EXPECT_TRUE(window.ActiveSelf());
  // Lets the opening motion finish before the taps below, with a small margin over its length.
  rig.game.Seconds(Scene::Kit::PopupMotion::OPEN_SECONDS + 0.05);
  // Other windows' requests leave it alone.
  rig.game.Send(Events::TryOpenWindowEvent{TypeKey::Of<MenuPanel>()});
  EXPECT_TRUE(window.ActiveSelf());
  // Terms and Privacy ask for the game's own documents (the document window
  // shows them; it is not part of this rig).
  struct Documents {
    std::vector<Events::DocumentKind> asked;
    void On(const Events::OpenDocumentEvent& open) { asked.push_back(open.Document); }
  } documents;
  subs.Subscribe<Events::OpenDocumentEvent>(&documents, &Documents::On);
  rig.TapNode("privacy/window/panel/terms");
  rig.TapNode("privacy/window/panel/privacy");
  EXPECT_EQ(documents.asked, (std::vector<Events::DocumentKind>{Events::DocumentKind::Terms, Events::DocumentKind::Privacy}));
  // The documents are requested by event, so no address may reach the recorder of opened links.
  EXPECT_TRUE(rig.game.urls.opened.empty());
  rig.TapNode("privacy/window/panel/accept");
  // The window node stays active while the closing motion plays, so the check waits until it is
  // over.
  rig.game.Seconds(Scene::Kit::PopupMotion::CLOSE_SECONDS + 0.05);
  EXPECT_FALSE(window.ActiveSelf());
  EXPECT_EQ(rig.store.GetInt(PrivacyWindow::ACCEPTED_KEY), 1);
  EXPECT_EQ(accepted, 1);
}

// Each row plays a three-second rewarded ad. A card left alone closes itself and counts as
// completed; a tap after 1 s ends it unrewarded, with or without automatic closing; a tap after
// 3.5 s comes past the end and keeps the reward.
TEST(AdCard, CountsDownThenCloseEarlyOrLateDecidesTheReward) {
  struct Case {
    bool autoClose;
    double closeAfter;  // < 0: never tapped
    bool clickFirst;
    bool wantCompleted;
  };
  for (const Case& c : {Case{true, -1, false, true}, Case{false, 1.0, false, false}, Case{false, 3.5, true, true},
                        Case{true, 1.0, false, false}}) {
    ShellRig rig;
    // The presenter runs on the scene's own scheduler, so advancing the rig's time also advances
    // the ad's countdown.
    ScreenAdPresenter presenter(rig.scene().GetScheduler(), c.autoClose);
    presenter.Attach(&rig.scene());
    std::vector<Ad::Wrapper::AdPresentationResult> results;
    presenter.Present({Ad::Wrapper::AdKind::Rewarded, "test", 3.0},
                      [&](const Ad::Wrapper::AdPresentationResult& r) { results.push_back(r); });
    rig.game.Frames(1);
    ASSERT_NE(engine::FindNodeBySuffix(rig.scene(), "ads/AdCard"), nullptr);
    EXPECT_TRUE(rig.Node("/overlay/ads/AdCard/countdown").ActiveSelf());
    EXPECT_FALSE(rig.Node("/overlay/ads/AdCard/close").ActiveSelf()) << "no close control before the end";
    if (c.clickFirst) rig.TapNode("AdCard/card");
    if (c.closeAfter >= 0) {
      rig.game.Seconds(c.closeAfter);
      // The control to tap changes at the three-second mark: the countdown takes the tap before it
      // and the close button after it.
      rig.TapNode(c.closeAfter < 3 ? "AdCard/countdown" : "AdCard/close");
    }
    rig.game.Seconds(4);
    // The callback must come exactly once, even though time runs on after the card has closed. The
    // assertion also protects the access to results[0].
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Completed, c.wantCompleted) << c.closeAfter;
    EXPECT_EQ(results[0].Clicked, c.clickFirst);
    EXPECT_EQ(engine::FindNodeBySuffix(rig.scene(), "ads/AdCard"), nullptr) << "the card is gone";
  }
}

// The house ads' action buttons close the ad and go where they say: the
// first ad shown is the village's ("Build now"), the second the raid's
// ("Play now", the slot machine), the third the wheel's ("Spin now"). A
// rewarded ad tapped during its countdown closes at the end, rewarded.
TEST(AdCard, ItsActionClosesTheAdAndGoesWhereItSays) {
  struct Opened {
    int count = 0;
    void On(const Events::DoOpenUpgradePopup&) { ++count; }
  } opened;
  struct Case {
    Ad::Wrapper::AdKind kind;
    double tapAfter;
    bool closedAtOnce;
    bool wantCompleted;
    const char* wantScreen;
    // The counter is never reset between rows, so this is a running total: the first ad raises it
    // to 1 and the other two must leave it there.
    int wantPopups;
  };
  // One rig and one presenter serve all the rows, because the ads follow each other in turn and
  // the screen reached by one row is the start of the next. Reordering the rows would break the
  // expected screens.
  ShellRig rig;
  Subscriptions subs(rig.game.Events());
  subs.Subscribe<Events::DoOpenUpgradePopup>(&opened, &Opened::On);
  ScreenAdPresenter presenter(rig.scene().GetScheduler(), false);
  presenter.Attach(&rig.scene());
  ASSERT_EQ(rig.area().CurrentScreen(), ScrollAreaScreen::Slot);
  // Tapped after 1 s, the interstitial closes at once and is not completed, while the rewarded ad
  // stays up until its three seconds have passed. The last row taps after 3.5 s, so it closes at
  // once and is completed.
  for (const Case& c : {Case{Ad::Wrapper::AdKind::Interstitial, 1.0, true, false, "Game", 1},
                        Case{Ad::Wrapper::AdKind::Rewarded, 1.0, false, true, "Slot", 1},
                        Case{Ad::Wrapper::AdKind::Interstitial, 3.5, true, true, "Fortune", 1}}) {
    SCOPED_TRACE(c.wantScreen);
    std::vector<Ad::Wrapper::AdPresentationResult> results;
    presenter.Present({c.kind, "test", 3.0}, [&](const Ad::Wrapper::AdPresentationResult& r) { results.push_back(r); });
    rig.game.Seconds(c.tapAfter);
    rig.TapNode("AdCard/card/action");
    rig.game.Frames(2);
    EXPECT_EQ(engine::FindNodeBySuffix(rig.scene(), "ads/AdCard") == nullptr, c.closedAtOnce);
    // Carries the rewarded ad over its end: 1 s before the tap plus 3 s here exceeds its three
    // seconds.
    rig.game.Seconds(3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Completed, c.wantCompleted);
    EXPECT_TRUE(results[0].Clicked);
    EXPECT_EQ(engine::FindNodeBySuffix(rig.scene(), "ads/AdCard"), nullptr);
    EXPECT_EQ(rig.area().DumpState()["Screen"], c.wantScreen);
    EXPECT_EQ(opened.count, c.wantPopups) << "only the village's ad asks for the upgrade popup";
  }
}

// Attach is never called, so the presenter has no scene to put a card in and must still report a
// result from the scheduler alone.
TEST(AdCard, WithoutASceneAdsPlayOutHeadless) {
  engine::FrameTime time;
  engine::Scheduler scheduler(time);
  ScreenAdPresenter presenter(scheduler, true);
  int closed = 0;
  // Completed is a bool added as 0 or 1, so a final count of 1 means exactly one completed result;
  // an uncompleted one would leave it at 0.
  presenter.Present({Ad::Wrapper::AdKind::Interstitial, "x", 0.1}, [&](const auto& r) { closed += r.Completed; });
  for (int i = 0; i < 20; ++i) {
    // The clock moves before the scheduler reads it. Twenty steps of 0.05 s make one second, well
    // beyond the ad's 0.1 s.
    time.BeginFrame(0.05);
    scheduler.Update();
  }
  EXPECT_EQ(closed, 1);
}

TEST(BackIgnoreSafeArea, CoversTheWholeCanvasInsideTheSafeArea) {
  ShellRig rig;
  rig.scene().GetCanvas().SetSafeTop(100);
  engine::Node& safe = rig.scene().CreateNode("safe");
  safe.AddComponent<engine::SafeArea>();
  engine::Node& back = safe.AddChild("back");
  back.AddComponent<BackIgnoreSafeArea>();
  // The layout is measured only after frames have run, since the safe area and the nodes were set
  // up just before.
  rig.game.Frames(2);
  EXPECT_NEAR(engine::ScriptRect(rig.scene(), safe).y, 100, 0.5);
  // The parent starts 100 units down, yet its child must begin at 0 and span the full 1080 by
  // 1920, so it has to reach up past its own parent.
  const engine::RectF fill = engine::ScriptRect(rig.scene(), back);
  EXPECT_NEAR(fill.x, 0, 0.5);
  EXPECT_NEAR(fill.y, 0, 0.5);
  EXPECT_NEAR(fill.w, 1080, 0.5);
  EXPECT_NEAR(fill.h, 1920, 0.5);
  // The header's bar sits below the notch.
  EXPECT_NEAR(engine::ScriptRect(rig.scene(), rig.Node("/header/bar")).y, 100, 0.5);
}

}  // namespace
}  // namespace Tavrix::UI::test
