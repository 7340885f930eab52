/*
 * Parses PO text line by line into a catalog, stopping at the first error. ParsePo gathers
 * comments, flags and strings into one pending entry, and its finish step stores that entry when a
 * blank line, a later comment, a new key or the end of the text closes it. An entry with neither
 * id nor context goes through ReadHeader into the header map instead. Unquote decodes every quoted
 * string on the way.
 */
#include "engine/text/po_catalog.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// Carriage returns count as blank, so files with CRLF line ends read like those with LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The value of a quoted PO string ("a\nb" with its escapes); nullopt when it
// is not one.
std::optional<std::string> Unquote(std::string_view s) {
  s = Trim(s);
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
  s = s.substr(1, s.size() - 2);
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') return std::nullopt;  // an unescaped quote inside
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash in last place means the closing quote was itself escaped, so the string never
    // ended.
    if (++i == s.size()) return std::nullopt;
    switch (s[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

// Splits the decoded header text at its newlines. Only the first colon of a line separates name
// from value, so a value may hold a time such as 10:30. Lines without a colon are ignored, and a
// repeated name keeps its last value.
void ReadHeader(const std::string& text, std::map<std::string, std::string>& header) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    if (const size_t colon = line.find(':'); colon != std::string_view::npos)
      header[std::string(Trim(line.substr(0, colon)))] = std::string(Trim(line.substr(colon + 1)));
    start = end + 1;
  }
}

}  // namespace

bool PoEntry::HasFlag(std::string_view flag) const { return std::find(flags.begin(), flags.end(), flag) != flags.end(); }

PoParseResult ParsePo(std::string_view text, std::string_view name) {
  PoParseResult result;
  PoEntry entry;
  bool open = false;            // an entry has a keyword line
  bool hasStr = false;          // ... and at least one msgstr
  std::string* target = nullptr;  // the string continuation lines add to
  int number = 0;

  // Reports the line being read. For an entry without msgstr that is the line that closed it, not
  // the one where it began. The returned catalog keeps the entries finished before the error.
  auto fail = [&](std::string_view what) {
    result.error = fmt::format("{}:{}: {}", name, number, what);
    return result;
  };
  // Closes the pending entry; false means that it has keywords but no msgstr.
  auto finish = [&]() -> bool {
    // Without a keyword line there is nothing to store, but comments and flags read so far stay in
    // `entry` for the keywords that follow, even across a blank line.
    if (!open) return true;
    if (!hasStr) return false;
    if (entry.id.empty() && entry.context.empty()) {
      ReadHeader(entry.strs.empty() ? std::string() : entry.strs.front(), result.catalog.header);
    } else {
      result.catalog.entries.push_back(std::move(entry));
    }
    // The entry may have been moved from, so it is rebuilt before reuse. Clearing `target` below
    // makes a stray continuation line an error instead of an addition to the next entry.
    entry = PoEntry{};
    open = hasStr = false;
    target = nullptr;
    return true;
  };

  size_t start = 0;
  // The <= lets text that is empty or ends in a newline yield one last empty line, which closes
  // the pending entry.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    ++number;
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);  // a byte order mark
    if (line.empty()) {
      if (!finish()) return fail("an entry without msgstr");
      if (end == text.size()) break;
      continue;
    }
    if (line.front() == '#') {
      if (line.starts_with("#~")) continue;
      // A comment after a msgstr starts the next entry.
      if (hasStr && !finish()) return fail("an entry without msgstr");
      if (line.starts_with("#,")) {
        std::string_view flags = line.substr(2);
        // Splits at commas and drops empty pieces: "#, fuzzy, csharp-format" adds two flags.
        while (!flags.empty()) {
          const size_t comma = flags.find(',');
          const std::string_view flag = Trim(flags.substr(0, comma));
          if (!flag.empty()) entry.flags.emplace_back(flag);
          if (comma == std::string_view::npos) break;
          flags.remove_prefix(comma + 1);
        }
      } else if (line.starts_with("#.") || line.starts_with("# ") || line == "#") {
        // A bare "#" adds an empty line between two paragraphs of a comment, but nothing when it
        // comes first.
        if (!entry.comment.empty()) entry.comment += '\n';
        entry.comment += Trim(line.substr(line.starts_with("#.") ? 2 : 1));
      }
      // Zero means not yet set, so an entry starts at its first comment line if it has one. Other
      // comment kinds, such as "#:", count here although their text is not kept.
      if (entry.line == 0) entry.line = number;
      continue;
    }
    if (line.front() == '"') {
      if (target == nullptr) return fail("a string outside an entry");
      const auto value = Unquote(line);
      if (!value) return fail("a malformed string");
      *target += *value;
      continue;
    }
    const size_t space = line.find_first_of(" \t");
    if (space == std::string_view::npos) return fail(fmt::format("a keyword without a string: {}", line));
    const std::string_view keyword = line.substr(0, space);
    const auto value = Unquote(line.substr(space));
    if (!value) return fail(fmt::format("a malformed string after {}", keyword));
    // Entries may follow each other without a blank line. The hasStr test keeps a msgctxt and the
    // msgid after it in one entry, since no msgstr lies between them.
    if ((keyword == "msgctxt" || keyword == "msgid") && hasStr && !finish()) return fail("an entry without msgstr");
    if (entry.line == 0) entry.line = number;
    open = true;
    if (keyword == "msgctxt") {
      if (!entry.id.empty()) return fail("msgctxt after msgid");
      entry.context = *value;
      target = &entry.context;
    } else if (keyword == "msgid") {
      entry.id = *value;
      target = &entry.id;
    } else if (keyword == "msgid_plural") {
      entry.idPlural = *value;
      target = &entry.idPlural;
    } else if (keyword == "msgstr" || keyword.starts_with("msgstr[")) {
      size_t index = 0;
      if (keyword != "msgstr") {
        // Drops the seven characters of "msgstr[" and the last one, so "msgstr[12]" leaves "12".
        // For a bare "msgstr[" the count wraps around, substr returns an empty view and the
        // keyword is rejected below.
        const std::string_view digits = keyword.substr(7, keyword.size() - 8);
        if (!keyword.ends_with("]") || digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
          return fail(fmt::format("a malformed keyword {}", keyword));
        index = std::stoul(std::string(digits));
      }
      // Forms must come as 0, 1, 2 and so on, which also rejects gaps and repeats; a plain msgstr
      // counts as form 0.
      if (index != entry.strs.size()) return fail(fmt::format("{} out of order", keyword));
      entry.strs.push_back(*value);
      // Taken after push_back, which may move the strings and invalidate an earlier pointer.
      target = &entry.strs.back();
      hasStr = true;
    } else {
      return fail(fmt::format("an unknown keyword {}", keyword));
    }
    if (end == text.size()) break;
  }
  // The last entry may end with the text, with no blank line to close it.
  if (!finish()) return fail("an entry without msgstr");
  return result;
}

}  // namespace engine
