#pragma once
// Save records: plain classes with a field table (engine/record_fields.h),
// deriving BaseSaveData<T> so that the save store can read and write them
// without knowing their type.
//
//   class EconomySaveData : public BaseSaveData<EconomySaveData> {
//    public:
//     int Multi = 0;
//     static constexpr auto Fields() { return std::tuple{engine::Field("Multi", &EconomySaveData::Multi)}; }
//   };
//
// A record's name in the store is its class name without namespace.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/log_excerpt.h"
#include "engine/data/json_record.h"
#include "engine/data/json_scan.h"
#include "engine/data/same_text.h"

namespace Tavrix {

namespace detail {

// The bare class name of T ("EconomySaveData"), from the compiler's function
// signature, so a record's stored name can never drift from its class name.
template <typename T>
constexpr std::string_view RecordNameOf() {
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr std::string_view marker = "T = ";
  constexpr size_t begin = signature.find(marker) + marker.size();
  constexpr size_t end = signature.find_first_of(";]", begin);
  constexpr std::string_view full = signature.substr(begin, end - begin);
  constexpr size_t scope = full.rfind("::");
  return scope == std::string_view::npos ? full : full.substr(scope + 2);
}

}  // namespace detail

class ISaveData : public std::enable_shared_from_this<ISaveData> {
 public:
  virtual ~ISaveData() = default;

  // The record read from `strJson`: a fresh record with every member found in
  // the text set. When the text is empty or unreadable the error is logged and
  // this instance is returned unchanged.
  virtual std::shared_ptr<ISaveData> Load(std::string_view strJson) = 0;
  // The record as two-space indented JSON, members in field-table order.
  virtual std::string Save() const = 0;
  // Appends the text of Save() to `out` (saves reuse their buffers).
  virtual void AppendSave(std::string& out) const = 0;
  // True when a field has changed since the last WriteQuotedText (or there
  // was none): the text written then is out of date.
  virtual bool TextChanged() const = 0;
  // Appends the text of Save() as one JSON string, quotes included (the form
  // the save container holds it in), and keeps the fields as written for
  // TextChanged().
  virtual void WriteQuotedText(std::string& out) = 0;
  // The record's stored name: its class name without namespace.
  virtual std::string_view Name() const = 0;

  // True when the last Load of this instance's text failed (kept for the
  // save store, which then keeps the stored text aside before overwriting it).
  bool LastLoadFailed() const { return _lastLoadFailed; }

 protected:
  bool _lastLoadFailed = false;
};

template <typename T>
class BaseSaveData : public ISaveData {
 public:
  static constexpr std::string_view RecordName() { return detail::RecordNameOf<T>(); }

  BaseSaveData() = default;
  // A copy is a record of its own: what was written stays with the original.
  BaseSaveData(const BaseSaveData& other) : ISaveData(other) {}
  BaseSaveData& operator=(const BaseSaveData& other) {
    ISaveData::operator=(other);
    return *this;
  }

  std::shared_ptr<ISaveData> Load(std::string_view strJson) override {
    _lastLoadFailed = false;
    if (strJson.empty()) {
      engine::log::Error("String for loading is null or empty!!!");
      return Current();
    }
    auto result = engine::json::FromText<T>(strJson);
    if (result) return std::make_shared<T>(std::move(result).Value());
    // Something in the text is damaged: each field that still reads is
    // kept, each one that does not keeps its default.
    _lastLoadFailed = true;
    auto record = std::make_shared<T>();
    if (!LoadFieldsApart(strJson, *record)) {
      engine::log::Error("Save Exception {0}: {1}; the record keeps its defaults", RecordName(),
                         engine::log::Excerpt(result.Error()));
      return Current();
    }
    return record;
  }

  std::string Save() const override { return engine::json::ToText(static_cast<const T&>(*this)); }
  void AppendSave(std::string& out) const override { engine::json::AppendText(out, static_cast<const T&>(*this)); }

  std::string_view Name() const override { return RecordName(); }

  bool TextChanged() const override {
    return _written == nullptr || !engine::json::SameText(*_written, static_cast<const T&>(*this));
  }

  void WriteQuotedText(std::string& out) override {
    const T& self = static_cast<const T&>(*this);
    engine::json::AppendQuotedText(out, self);
    // A fresh copy: some fields (ordered maps) cannot be assigned.
    _written = std::make_unique<T>(self);
  }

 private:
  // Reads `text` into `record` field by field, with a line for each field
  // that cannot be read; false when `text` is not an object at all.
  static bool LoadFieldsApart(std::string_view text, T& record) {
    using engine::json::Json;
    std::string parse_error;
    const std::optional<Json> whole = engine::json::detail::ParseText(text, parse_error);
    std::optional<std::vector<engine::json::ScannedMember>> scanned;
    if (whole) {
      if (!whole->is_object()) return false;
    } else {
      scanned = engine::json::ScanObject(text);
      if (!scanned) return false;
    }
    const auto lookup = [&](std::string_view name, std::string& error) -> std::optional<Json> {
      if (whole) {
        const auto found = whole->find(std::string(name));
        if (found == whole->end()) return std::nullopt;
        return *found;
      }
      // The last member of that name, as a whole parse would take it.
      const engine::json::ScannedMember* found = nullptr;
      for (const auto& member : *scanned) {
        if (member.name == name) found = &member;
      }
      if (found == nullptr) return std::nullopt;
      return engine::json::detail::ParseText(found->value, error);
    };
    engine::json::ReadFieldsApart(record, lookup, [](std::string_view field, const std::string& error) {
      engine::log::Error("Save Exception {0}.{1}: {2}; the field keeps its default", RecordName(), field,
                         engine::log::Excerpt(error));
    });
    return true;
  }

  // This instance, or a copy of it when it is not owned by a shared pointer
  // (a record kept by value elsewhere).
  std::shared_ptr<ISaveData> Current() {
    if (auto self = weak_from_this().lock()) return self;
    return std::make_shared<T>(static_cast<const T&>(*this));
  }

  // The fields as they were at the last WriteQuotedText.
  std::unique_ptr<T> _written;
};

}  // namespace Tavrix
