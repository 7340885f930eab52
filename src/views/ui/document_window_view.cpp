/*
 * Builds the document window's node tree once and hands the parts to the DocumentWindow component
 * through its public fields. The root holds a backdrop and a panel; the panel holds the title, the
 * close button, a clipped viewport with the scrolled content, and the browser button. No text
 * sections are made here: the component adds them to the content when it opens.
 */
#include "views/ui/document_window_view.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_area.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "kit/builders.h"
#include "kit/layers.h"
#include "kit/style.h"
#include "views/ui/document_window.h"

namespace Tavrix::Scene {
namespace {

constexpr engine::SizeF PANEL{960, 1640};
// From under the title to the panel's lower edge; the browser link, when
// shown, takes LINK_ROOM of its foot.
constexpr engine::SizeF VIEWPORT{840, 1360};
constexpr float VIEWPORT_Y = -80;
// With the viewport's top at 600, taking 170 moves its foot from -760 to -590, which leaves 60
// above the browser button's upper edge at -650.
constexpr float LINK_ROOM = 170;

}  // namespace

void BuildDocumentWindow(engine::Scene& scene) {
  engine::Node& root = LayerNode(scene, Layer::Privacy).AddChild("document_window");
  root.SetStretch();
  engine::Node& backdrop = Kit::Backdrop(root);
  // The fields must be filled before injection, because Inject passes the button pointers on as
  // they are at that moment.
  auto& window = root.AddComponent<UI::DocumentWindow>();
  window.BackdropButton = &backdrop.AddComponent<engine::Button>();

  engine::Node& panel = Kit::Panel(root, "panel", PANEL);
  window.Title = Kit::Label(panel, "title", "", Kit::Title(), {700, 140}).GetComponent<engine::TextLabel>();
  window.Title->GetNode().SetAnchoredPosition({0, PANEL.h / 2 - 120});
  engine::Node& close = Kit::MakeButton(panel, "document_close", {130, 130}, Kit::ButtonLook::Close);
  close.SetAnchoredPosition({PANEL.w / 2 - 50, PANEL.h / 2 - 50});
  window.CloseButton = close.GetComponent<engine::Button>();

  engine::Node& viewport = panel.AddChild("document_viewport");
  viewport.SetFixed({0.5f, 0.5f}, VIEWPORT, {0, VIEWPORT_Y});
  viewport.SetClipChildren(true);
  // Draws nothing but catches presses, so the reader can also drag from the empty space between
  // lines.
  viewport.AddComponent<engine::HitArea>();
  auto& scroll = viewport.AddComponent<engine::ScrollView>();
  engine::Node& content = viewport.AddChild("content");
  // Stretched along the viewport's top edge: a width delta of 0 means the full viewport width, and
  // the top pivot makes added height extend downwards. The starting height lasts until ShowText
  // sets the real one.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, VIEWPORT.h});
  scroll.SetContent(&content);
  window.Scroll = &scroll;
  window.Viewport = &viewport;
  window.LinkRoom = LINK_ROOM;
  window.Content = &content;

  // The sections grow with their lines (the window sizes them); they never
  // shrink their text.
  window.BodyStyle = Kit::Body();
  window.BodyStyle.h_align = engine::HAlign::Left;
  window.BodyStyle.v_align = engine::VAlign::Top;
  // Copied after the alignment is set, so headings line up with the paragraphs.
  window.HeadingStyle = window.BodyStyle;
  window.HeadingStyle.size = 50;
  window.HeadingStyle.bold = true;
  // 820 wide in a viewport of 840, which leaves 10 on either side of the centred labels.
  window.TextWidth = VIEWPORT.w - 20;

  engine::Node& browser =
      Kit::MakeButton(panel, "document_browser", {560, 120}, Kit::ButtonLook::Blue, Kit::Key("document.open_in_browser"));
  browser.SetAnchoredPosition({0, -PANEL.h / 2 + 110});
  window.BrowserButton = browser.GetComponent<engine::Button>();
}

}  // namespace Tavrix::Scene
