// Every text fits its box in every shipped language: the main scene is built
// and measured with the game's fonts in each language, with each label's
// shrink-to-fit, and every text a view writes later (prizes, timers, results,
// names, the ads) is tried in the label that shows it.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "core/texts.h"
#include "engine/ui/text_label.h"
#include "kit/layers.h"
#include "kit/localized_text.h"
#include "kit/prefab_registry.h"
#include "main_scene_rig.h"
#include "views/ui/document_window.h"

namespace texts_test {
namespace {

using Tavrix::TextRef;
using Tavrix::Scene::Kit::Key;

// "<path>: <text> needs WxH in WxH" when the text does not fit its label.
std::string Overflow(engine::IDrawTarget& target, const engine::TextLabel& label) {
  const engine::Node& node = label.GetNode();
  const std::string& text = label.Text();
  if (text.empty()) return {};
  const engine::SizeF box{node.Rect().w, node.Rect().h};
  engine::TextStyle style = label.Style();
  const float size = label.FittedFontSize(target, box, 1);
  style.outline *= size / style.size;
  style.shadow *= size / style.size;
  style.size = size;
  const engine::SizeF needed = target.MeasureText(text, style, box.w);
  if (needed.w > box.w + 1 || needed.h > box.h + 1) {
    return fmt::format("{}: \"{}\" needs {:.0f}x{:.0f} in {:.0f}x{:.0f}", node.Path(), text, needed.w, needed.h,
                       box.w, box.h);
  }
  // A wrapped line may not break a word between its letters.
  if (!style.wrap) return {};
  engine::TextStyle line = style;
  line.wrap = false;
  for (const auto part : std::views::split(text, ' ')) {
    for (const auto word : std::views::split(std::string_view(part.begin(), part.end()), '\n')) {
      const std::string_view letters(word.begin(), word.end());
      const float width = target.MeasureText(letters, line, 0).w;
      if (width > box.w)
        return fmt::format("{}: \"{}\" breaks inside \"{}\" ({:.0f} wide in {:.0f})", node.Path(), text, letters,
                           width, box.w);
    }
  }
  return {};
}

// Texts the views write after events, by the label that shows them (a path
// ending) and with the longest arguments they take.
struct Later {
  const char* label;
  std::vector<TextRef> texts;
};

std::vector<Later> LaterTexts(const Tavrix::Texts& texts) {
  std::vector<Later> later = {
      {"spin_text", {Key("slot.spin"), Key("slot.stop")}},
      {"last_prize",
       {Key("slot.prize.spins", {50}), Key("slot.prize.shield", {1}), Key("slot.prize.attack"),
        Key("slot.prize.raid")}},
      {"multi_text", {Key("slot.bet", {3})}},
      {"multi_banner_text", {Key("slot.all_wins", {3})}},
      {"energy_time", {Key("slot.refill_timer", {50, 59, 59})}},
      {"energy_offer_popup/panel/timer", {Key("energy_offer.timer", {59, 59, 50})}},
      {"wheel_timer_text", {Key("fortune.free_spin_in", {23, 59, 59}), Key("fortune.free_spin_soon")}},
      {"raid_finish_label", {Key("raid.won", {1500000}), Key("raid.blocked", {1500000})}},
      {"upgrade_row_0_buy/label", {Key("upgrade.buy"), Key("upgrade.fix")}},
      {"setting_sound_switch_row/state", {Key("settings.on"), Key("settings.off")}},
      {"document_window/panel/title", {Key("document.privacy.title"), Key("document.terms.title")}},
      {"attack_news_popup/panel/title", {Key("attack_news.title.smashed"), Key("attack_news.title.blocked")}},
      {"attack_news_action/label", {Key("attack_news.repair"), Key("attack_news.ok")}},
  };
  Later buildings{"upgrade_row_0/name", {}};
  Later maps{"title/name", {}};
  for (const std::string& key : texts.Keys()) {
    if (key.starts_with("building.")) buildings.texts.push_back(Key(key));
    if (key.starts_with("map.")) maps.texts.push_back(Key(key));
  }
  later.push_back(buildings);
  later.push_back(maps);
  return later;
}

TEST(TextFit, NoTextOverflowsItsBoxInAnyLanguage) {
  MainSceneRig game(/*measure=*/true);
  ASSERT_NE(game.renderer, nullptr);
  game.Start();
  // The ads are made when shown: one of each.
  engine::Node& ads = Tavrix::Scene::LayerNode(*game.scene, Tavrix::Scene::Layer::Ads);
  for (int variant = 0; variant < 3; ++variant)
    ASSERT_NE(Tavrix::Scene::PrefabRegistry::Global().Create("AdCard", ads, {.Variant = variant}), nullptr);
  // The upgrade rows and the map cards are made on their window's first opening.
  game.Node(std::string(Tavrix::Scene::Layer::Upgrade) + "/upgrade_popup").SetActive(true);
  game.Node(std::string(Tavrix::Scene::Layer::Windows) + "/map_carousel").SetActive(true);
  // The privacy notice's sections, made when it opens.
  auto* document = game.Node(std::string(Tavrix::Scene::Layer::Privacy) + "/document_window")
                       .GetComponent<Tavrix::UI::DocumentWindow>();
  ASSERT_NE(document, nullptr);
  document->Open(Tavrix::Events::DocumentKind::Privacy);
  game.Frames(1);
  engine::IDrawTarget& target = *game.renderer;
  const Tavrix::Texts& texts = game.rig.texts;

  std::vector<std::string> overflows;
  for (const auto& language : texts.Languages()) {
    game.rig.texts.SetLanguage(language.code);
    game.Frames(1);
    auto labels = game.scene->HiddenRoot().GetComponentsInChildren<engine::TextLabel>(true);
    ASSERT_GT(labels.size(), 100u);
    for (engine::TextLabel* label : labels) {
      if (auto problem = Overflow(target, *label); !problem.empty())
        overflows.push_back(language.code + " " + problem);
    }
    for (const Later& later : LaterTexts(texts)) {
      int found = 0;
      for (engine::TextLabel* label : labels) {
        if (!label->GetNode().Path().ends_with(later.label)) continue;
        ++found;
        const std::string before = label->Text();
        for (const TextRef& ref : later.texts) {
          Tavrix::Scene::Kit::SetText(*label, ref);
          if (auto problem = Overflow(target, *label); !problem.empty())
            overflows.push_back(language.code + " " + problem);
        }
        label->SetText(before);
      }
      EXPECT_GT(found, 0) << "no label ends with " << later.label;
    }
  }
  for (const std::string& overflow : overflows) ADD_FAILURE() << overflow;
}

}  // namespace
}  // namespace texts_test
