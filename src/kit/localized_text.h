#pragma once
// A label's text by key (core/texts.h): the component sits on the label's
// node, shows the text of its TextRef in the current language and shows it
// again when the language changes. A view that later writes the label
// itself (a number, say) takes the label over: the language change then
// leaves it alone, until the next Kit::SetText.
//
//   Kit::Label(panel, "title", Kit::Key("settings.title"), Kit::Title(), {760, 150});
//   Kit::SetText(*label, Kit::Key("raid.won", {coins}));
//   Kit::SetText(*label, Kit::Plural("slot.prize.spins", n, {n}));
//
// Without texts bound (a scene with no injector) the label shows the key.

#include <memory>
#include <string>
#include <vector>

#include "core/injectable.h"
#include "core/texts.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace Tavrix::Scene::Kit {

inline TextRef Key(std::string key, std::vector<TextArg> args = {}) { return {std::move(key), std::move(args), {}}; }
inline TextRef Plural(std::string key, int64_t count, std::vector<TextArg> args) {
  return {std::move(key), std::move(args), count};
}

class LocalizedText final : public engine::Component, public IInjectable {
 public:
  explicit LocalizedText(TextRef ref = {}) : _ref(std::move(ref)) {}

  void Inject(Container& container) override;
  // Shows `ref` from now on.
  void Set(TextRef ref);
  const TextRef& Ref() const { return _ref; }

  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<LocalizedText>(_ref); }

 protected:
  void Awake() override;

 private:
  void Show();
  void OnLanguageChanged();

  TextRef _ref;
  const Texts* _texts = nullptr;
  std::string _shown;  // what this component last wrote into the label
  engine::Connection _changed;
};

// Shows `ref` in `label` (adding the label's LocalizedText when it has none).
void SetText(engine::TextLabel& label, TextRef ref);

}  // namespace Tavrix::Scene::Kit
