/*
 * Turns a stored container text into a list of records, in two tiers. ReadSaveContainer tries a
 * full JSON parse and hands the tree to ReadStrict; only when that parse fails does ReadLenient
 * scan the raw text. Both fill the same StoredContainer, so SaveManager::Load treats them alike
 * apart from the damaged flag.
 */
#include "core/save_container_reader.h"

#include <nlohmann/json.hpp>

#include "engine/data/json_record.h"
#include "engine/data/json_scan.h"

namespace Tavrix {

namespace {

using Json = nlohmann::ordered_json;

std::optional<StoredContainer> ReadStrict(const Json& container) {
  if (!container.is_object()) return std::nullopt;
  const auto found = container.find("SaveDatas");
  if (found == container.end() || !found->is_object()) return std::nullopt;
  StoredContainer read;
  for (const auto& [name, value] : found->items()) {
    // A member of another kind, such as 5 or [], still becomes a record without text, so that the
    // caller can name it in the log.
    StoredRecord record{name, std::nullopt, value.is_null(), {}};
    if (value.is_string()) {
      record.text = value.get<std::string>();
      record.shown = *record.text;
    } else if (!value.is_null()) {
      record.shown = engine::json::detail::TypeName(value);
    }
    read.records.push_back(std::move(record));
  }
  return read;
}

std::optional<StoredContainer> ReadLenient(std::string_view text) {
  const auto outer = engine::json::ScanObject(text);
  if (!outer) return std::nullopt;
  // The last "SaveDatas" member, as a strict parse would take it.
  const engine::json::ScannedMember* saves = nullptr;
  for (const auto& member : *outer) {
    if (member.name == "SaveDatas") saves = &member;
  }
  if (saves == nullptr) return std::nullopt;
  const auto members = engine::json::ScanObject(saves->value);
  if (!members) return std::nullopt;
  StoredContainer read;
  // Set even when each member decodes: the text as a whole did not parse, so the caller keeps it
  // aside.
  read.damaged = true;
  for (const auto& member : *members) {
    StoredRecord record{member.name, engine::json::DecodeStringLiteral(member.value), member.value == "null", {}};
    record.shown = record.text ? *record.text : (record.isNull ? std::string() : "a damaged value");
    read.records.push_back(std::move(record));
  }
  return read;
}

}  // namespace

std::optional<StoredContainer> ReadSaveContainer(std::string_view text) {
  std::string error;
  // Text that parses but has the wrong shape gets nothing from ReadStrict and is not scanned
  // again.
  if (const std::optional<Json> container = engine::json::detail::ParseText(text, error)) return ReadStrict(*container);
  return ReadLenient(text);
}

}  // namespace Tavrix
