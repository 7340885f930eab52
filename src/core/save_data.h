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

#include "engine/base/log.h"
#include "engine/data/json_record.h"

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

  std::shared_ptr<ISaveData> Load(std::string_view strJson) override {
    _lastLoadFailed = false;
    if (strJson.empty()) {
      engine::log::Error("String for loading is null or empty!!!");
      return Current();
    }
    auto result = engine::json::FromText<T>(strJson);
    if (!result) {
      engine::log::Error("Save Exception " + result.Error());
      _lastLoadFailed = true;
      return Current();
    }
    return std::make_shared<T>(std::move(result).Value());
  }

  std::string Save() const override { return engine::json::ToText(static_cast<const T&>(*this)); }
  void AppendSave(std::string& out) const override { engine::json::AppendText(out, static_cast<const T&>(*this)); }

  std::string_view Name() const override { return RecordName(); }

 private:
  // This instance, or a copy of it when it is not owned by a shared pointer
  // (a record kept by value elsewhere).
  std::shared_ptr<ISaveData> Current() {
    if (auto self = weak_from_this().lock()) return self;
    return std::make_shared<T>(static_cast<const T&>(*this));
  }
};

}  // namespace Tavrix
