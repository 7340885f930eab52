#include "views/ui/menu_panel.h"

#include "core/tween_helper.h"
#include "engine/anim/node_tweens.h"
#include "engine/data/state_dump.h"
#include "engine/ui/button.h"
#include "kit/click_action.h"

namespace Tavrix::UI {
namespace {
constexpr double OPEN_SECONDS = 0.75;
constexpr double CLOSE_SECONDS = 0.35;
constexpr float OPEN_X = -0.1f;  // of the width
}  // namespace

MenuPanel::~MenuPanel() {
  if (_dump) _dump->Unregister("MenuPanel");
}

void MenuPanel::Inject(Container& container) {
  BaseWindow::Inject(container);
  _screenSubs.Bind(*_eventManager);
  _dump = container.TryResolve<engine::StateDump>();
  if (_dump) _dump->Register("MenuPanel", [this] { return DumpState(); });
}

float MenuPanel::Width() const { return GetNode().SizeDelta().x; }

void MenuPanel::Awake() {
  for (engine::Button* button : CloseButtons) Scene::Kit::SetClickAction(button, [this] { Close(); });
  GetNode().SetAnchoredPosition({-Width(), GetNode().AnchoredPosition().y});
  ShowCloseButtons(false);
}

void MenuPanel::OnEnable() { _screenSubs.Subscribe<Events::ChangeScreenEvent>(this, &MenuPanel::OnScreenChange); }

void MenuPanel::OnDisable() {
  TweenHelper::ResetSequence(_seq);
  _seq = nullptr;
  _screenSubs.Clear();
}

void MenuPanel::ShowCloseButtons(bool show) {
  for (engine::Button* button : CloseButtons)
    if (button) button->GetNode().SetActive(show);
}

void MenuPanel::Open() {
  BaseWindow::Open();
  _open = true;
  _seq = TweenHelper::ReplaceSequence(_seq);
  _seq->AppendCallback([this] { ShowCloseButtons(true); });
  _seq->Append(engine::tween::AnchoredMoveX(GetNode(), OPEN_X * Width(), OPEN_SECONDS).SetEase(engine::Ease::OutBack));
}

// The panel stays active: closing only slides it out of view. A closed or
// closing menu ignores further closes (every other window's open request and
// a screen change both close it), so a close in flight is not snapped.
void MenuPanel::Close() {
  if (!_open) return;
  _open = false;
  _seq = TweenHelper::ReplaceSequence(_seq);
  _seq->AppendCallback([this] { ShowCloseButtons(false); });
  _seq->Append(engine::tween::AnchoredMoveX(GetNode(), -Width(), CLOSE_SECONDS));
}

nlohmann::ordered_json MenuPanel::DumpState() const {
  return {{"Open", _open}, {"X", GetNode().AnchoredPosition().x}, {"Width", Width()}};
}

}  // namespace Tavrix::UI
