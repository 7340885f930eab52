#pragma once
// The plural rule of a PO file's "Plural-Forms" header, as gettext reads it:
// "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);". The expression is
// C's: n, integers, ! * / % + - < <= > >= == != && || ?: and parentheses.
//
//   auto rule = engine::PluralRule::Parse("nplurals=2; plural=(n != 1);");
//   rule->Index(1) == 0, rule->Index(5) == 1

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PluralRule {
 public:
  // nullopt (and `error` set) when the header cannot be read.
  static std::optional<PluralRule> Parse(std::string_view header, std::string* error = nullptr);
  // English and German: one form for 1, another for the rest.
  static PluralRule Germanic();

  int Count() const { return _count; }
  // The form for `n`, always within [0, Count()).
  int Index(uint64_t n) const;

  struct Node;

 private:
  int _count = 2;
  std::shared_ptr<const Node> _root;
};

}  // namespace engine
