/*
 * Writes a keyed text into the label on the same node and rewrites it on a language change, with
 * _shown recording the last write so that a label changed by someone else is left alone.
 */
#include "kit/localized_text.h"

#include "core/container.h"
#include "engine/scene/node.h"
#include "engine/ui/text_label.h"

namespace Tavrix::Scene::Kit {

void LocalizedText::Inject(Container& container) {
  Texts* texts = container.TryResolve<Texts>();
  _texts = texts;
  if (texts != nullptr) _changed = texts->Changed.Connect([this] { OnLanguageChanged(); });
  Show();
}

void LocalizedText::Awake() { Show(); }

void LocalizedText::Set(TextRef ref) {
  _ref = std::move(ref);
  Show();
}

void LocalizedText::Show() {
  auto* label = GetComponent<engine::TextLabel>();
  if (label == nullptr) return;
  // OnLanguageChanged compares the label with this copy, so a view that writes the very same
  // string does not take the label over.
  _shown = _texts != nullptr ? _texts->Text(_ref) : _ref.key;
  label->SetText(_shown);
}

void LocalizedText::OnLanguageChanged() {
  auto* label = GetComponent<engine::TextLabel>();
  // A label the view has written since is the view's.
  if (label == nullptr || label->Text() != _shown) return;
  Show();
}

void SetText(engine::TextLabel& label, TextRef ref) {
  if (auto* localized = label.GetComponent<LocalizedText>()) {
    localized->Set(std::move(ref));
  } else {
    label.GetNode().AddComponent<LocalizedText>(std::move(ref));
  }
}

}  // namespace Tavrix::Scene::Kit
