#pragma once
// Reads a stored save container ({"SaveDatas": {"<RecordName>": "<text>"}})
// into its record texts without letting one damaged record cost the others:
// a text that a strict parse refuses (a byte that is not UTF-8, a broken
// escape inside one record) is read member by member instead.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrix {

// One member of the container.
struct StoredRecord {
  std::string name;
  // The record's JSON text; nothing when the member holds no text.
  std::optional<std::string> text;
  // The member is null (read as an empty record text).
  bool isNull = false;
  // For log lines: the member's value (a text's content), or what kind of
  // value it is when it holds no text.
  std::string shown;
};

struct StoredContainer {
  std::vector<StoredRecord> records;
  // Only part of the text could be read: the rest was damaged.
  bool damaged = false;
};

// Nothing when `text` is no save container at all.
std::optional<StoredContainer> ReadSaveContainer(std::string_view text);

}  // namespace Tavrix
