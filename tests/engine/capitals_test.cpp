#include "engine/base/capitals.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Capitals, LettersOfTheShippedAndNearbyScriptsTakeTheirCapitals) {
  const struct {
    std::string text, capitals;
  } cases[] = {
      {"Got it!", "GOT IT!"},
      {"Bet x2: 5 spins", "BET X2: 5 SPINS"},
      {"Später öffnen", "SPÄTER ÖFFNEN"},
      {"Schließen", "SCHLIESSEN"},               // ß has no one-letter capital
      {"Łódź, ÿ, ı", "ŁÓDŹ, Ÿ, I"},              // Latin Extended-A, Latin-1's ÿ, dotless i
      {"Купить ещё", "КУПИТЬ ЕЩЁ"},              // Cyrillic, ё from the U+0450 block
      {"ґанок, їжак", "ҐАНОК, ЇЖАК"},
      {"λόγος", "ΛΌΓΟΣ"},                        // final sigma
      {"ALREADY", "ALREADY"},
      {"€ 5 ★ 🎰", "€ 5 ★ 🎰"},                  // longer code points stay
      {std::string("a\xC3") + "b\x80", std::string("A\xC3") + "B\x80"},  // broken bytes stay
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ToCapitals(c.text), c.capitals) << c.text;
}

}  // namespace
}  // namespace engine
