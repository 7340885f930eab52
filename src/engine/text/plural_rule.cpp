/*
 * Turns a plural expression into a tree of nodes and evaluates it for a number to choose a plural
 * form. Parse cuts the count and the expression out of the header, and the recursive-descent
 * Parser builds the tree from the expression. Index then evaluates the tree and limits the result
 * to the declared count. The nodes hold no views of the header, so a rule outlives the text it was
 * read from.
 */
#include "engine/text/plural_rule.h"

#include <cctype>
#include <vector>

namespace engine {

// One operation of the expression. N and Number have no operands, Not uses a, binary operations
// use a and b, and Choose uses a as the condition with b and c as its branches. Nodes are shared
// as const, so copies of a rule can share one tree.
struct PluralRule::Node {
  enum class Op { N, Number, Not, Mul, Div, Mod, Add, Sub, Lt, Le, Gt, Ge, Eq, Ne, And, Or, Choose };
  Op op = Op::Number;
  uint64_t value = 0;
  std::shared_ptr<const Node> a, b, c;

  // Works in uint64_t throughout, with comparisons and logic giving 0 or 1 as in C. For n = 21,
  // n%10==1 && n%100!=11 evaluates to 1; for n = 11 the second half makes it 0.
  uint64_t Eval(uint64_t n) const {
    switch (op) {
      case Op::N: return n;
      case Op::Number: return value;
      case Op::Not: return !a->Eval(n);
      case Op::Mul: return a->Eval(n) * b->Eval(n);
      case Op::Div: {
        const uint64_t d = b->Eval(n);
        // A zero divisor gives 0, since integer division by zero is undefined in C++; Mod does the
        // same.
        return d == 0 ? 0 : a->Eval(n) / d;
      }
      case Op::Mod: {
        const uint64_t d = b->Eval(n);
        return d == 0 ? 0 : a->Eval(n) % d;
      }
      case Op::Add: return a->Eval(n) + b->Eval(n);
      // Unsigned, so a difference below zero wraps to a huge value: n-2 for n = 1 is 2^64 - 1. If
      // that is the final result, Index turns it into the last form.
      case Op::Sub: return a->Eval(n) - b->Eval(n);
      case Op::Lt: return a->Eval(n) < b->Eval(n);
      case Op::Le: return a->Eval(n) <= b->Eval(n);
      case Op::Gt: return a->Eval(n) > b->Eval(n);
      case Op::Ge: return a->Eval(n) >= b->Eval(n);
      case Op::Eq: return a->Eval(n) == b->Eval(n);
      case Op::Ne: return a->Eval(n) != b->Eval(n);
      case Op::And: return a->Eval(n) && b->Eval(n);
      case Op::Or: return a->Eval(n) || b->Eval(n);
      case Op::Choose: return a->Eval(n) ? b->Eval(n) : c->Eval(n);
    }
    return 0;
  }
};

namespace {

using Node = PluralRule::Node;
using Op = Node::Op;
using Ptr = std::shared_ptr<const Node>;

// Recursive descent over C's precedence levels, lowest first.
class Parser {
 public:
  explicit Parser(std::string_view text) : _text(text) {}

  // Reads a whole expression, including ?:. Both branches recurse here, so "a ? 0 : b ? 1 : 2"
  // groups to the right, as in C. A null result means a syntax error and is passed up through
  // every level.
  Ptr Expression() {
    Ptr condition = Binary(0);
    if (!condition || !Eat("?")) return condition;
    Ptr yes = Expression();
    if (!yes || !Eat(":")) return nullptr;
    Ptr no = Expression();
    if (!no) return nullptr;
    return Make(Op::Choose, condition, yes, no);
  }
  // Expression stops at the first token it cannot use, so Parse needs this check to reject
  // leftovers such as the second number in "n 1".
  bool AtEnd() {
    Skip();
    return _pos == _text.size();
  }

 private:
  struct Level {
    std::vector<std::pair<std::string_view, Op>> ops;
  };
  // Ordered from the loosest binding to the tightest; the index is the level given to Binary, and
  // the position past the end stands for Unary.
  static const std::vector<Level>& Levels() {
    static const std::vector<Level> levels = {
        {{{"||", Op::Or}}},
        {{{"&&", Op::And}}},
        {{{"==", Op::Eq}, {"!=", Op::Ne}}},
        {{{"<=", Op::Le}, {">=", Op::Ge}, {"<", Op::Lt}, {">", Op::Gt}}},
        {{{"+", Op::Add}, {"-", Op::Sub}}},
        {{{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}}},
    };
    return levels;
  }

  // Operands come from the next tighter level, and the loop folds each new one into `left`, which
  // makes operators group to the left: 7-2-1 becomes (7-2)-1. In n%10==1, the level of == receives
  // n%10 already built as its left side.
  Ptr Binary(size_t level) {
    if (level == Levels().size()) return Unary();
    Ptr left = Binary(level + 1);
    while (left) {
      bool matched = false;
      for (const auto& [token, op] : Levels()[level].ops) {
        // Within a level the longer tokens come first ("<=" before "<").
        if (Eat(token)) {
          Ptr right = Binary(level + 1);
          if (!right) return nullptr;
          left = Make(op, left, right);
          matched = true;
          break;
        }
      }
      // No operator of this level follows; a looser level or the caller decides whether the next
      // token fits.
      if (!matched) break;
    }
    return left;
  }

  Ptr Unary() {
    if (Peek("!") && !Peek("!=")) {
      Eat("!");
      Ptr inner = Unary();
      return inner ? Make(Op::Not, inner) : nullptr;
    }
    if (Eat("(")) {
      // Parentheses start again at the loosest level, so they may hold even a ?: expression.
      Ptr inner = Expression();
      return inner && Eat(")") ? inner : nullptr;
    }
    Skip();
    if (_pos < _text.size() && _text[_pos] == 'n') {
      ++_pos;
      return Make(Op::N);
    }
    if (_pos < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_pos]))) {
      // Built by hand because Make takes no value; op is already Number by default.
      auto node = std::make_shared<Node>();
      while (_pos < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_pos])))
        node->value = node->value * 10 + static_cast<uint64_t>(_text[_pos++] - '0');
      return node;
    }
    return nullptr;
  }

  static Ptr Make(Op op, Ptr a = nullptr, Ptr b = nullptr, Ptr c = nullptr) {
    auto node = std::make_shared<Node>();
    node->op = op;
    node->a = std::move(a);
    node->b = std::move(b);
    node->c = std::move(c);
    return node;
  }
  void Skip() {
    while (_pos < _text.size() && std::isspace(static_cast<unsigned char>(_text[_pos]))) ++_pos;
  }
  bool Peek(std::string_view token) {
    Skip();
    // _pos never passes the end of the text, so substr cannot throw; near the end it returns a
    // shorter piece, which does not match.
    return _text.substr(_pos, token.size()) == token;
  }
  bool Eat(std::string_view token) {
    if (!Peek(token)) return false;
    _pos += token.size();
    return true;
  }

  std::string_view _text;
  size_t _pos = 0;
};

// The value of "name=value" up to the next ';' in `header`.
std::optional<std::string_view> Member(std::string_view header, std::string_view name) {
  // "plural" also ends "nplurals": only a name that starts a word counts.
  size_t at = header.find(name);
  // In "nplurals=2; plural=(n != 1);" the first hit for "plural" is at 1, after the letter n, so
  // the search goes on to the one at 12.
  while (at != std::string_view::npos && at > 0 && std::isalpha(static_cast<unsigned char>(header[at - 1])))
    at = header.find(name, at + 1);
  if (at == std::string_view::npos) return std::nullopt;
  size_t start = header.find('=', at + name.size());
  if (start == std::string_view::npos) return std::nullopt;
  ++start;
  const size_t end = header.find(';', start);
  return header.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

std::optional<PluralRule> PluralRule::Parse(std::string_view header, std::string* error) {
  auto fail = [&](const char* what) -> std::optional<PluralRule> {
    if (error != nullptr) *error = what;
    return std::nullopt;
  };
  const auto count = Member(header, "nplurals");
  const auto expression = Member(header, "plural");
  if (!count || !expression) return fail("Plural-Forms needs nplurals=N; plural=EXPRESSION;");
  int n = 0;
  for (const char c : *count) {
    if (c == ' ') continue;
    // The size is tested before the next digit is added, so n cannot exceed 1009 and the int
    // cannot overflow.
    if (c < '0' || c > '9' || n > 100) return fail("nplurals is not a small number");
    n = n * 10 + (c - '0');
  }
  // Also catches an empty count. Index relies on this: with a count of 0 its fallback would be -1.
  if (n < 1) return fail("nplurals must be at least 1");
  Parser parser(*expression);
  Ptr root = parser.Expression();
  if (!root || !parser.AtEnd()) return fail("the plural expression cannot be read");
  PluralRule rule;
  rule._count = n;
  rule._root = std::move(root);
  return rule;
}

PluralRule PluralRule::Germanic() { return *Parse("nplurals=2; plural=(n != 1);"); }

int PluralRule::Index(uint64_t n) const {
  // A default-constructed rule has no tree and uses the same two forms as Germanic.
  const uint64_t index = _root ? _root->Eval(n) : (n == 1 ? 0 : 1);
  // Compared as uint64_t before narrowing, so a huge result cannot turn negative in the cast. With
  // three forms, a result of 7 gives 2.
  return index < static_cast<uint64_t>(_count) ? static_cast<int>(index) : _count - 1;
}

}  // namespace engine
