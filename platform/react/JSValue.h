#pragma once
// A JavaScript value as it crosses the bridge: null, object (properties in
// insertion order), array, string (UTF-16 code units), boolean, integer or
// double, in the order of JSValueType.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Microsoft::ReactNative {

enum class JSValueType : std::int32_t {
  Null = 0,
  Object = 1,
  Array = 2,
  String = 3,
  Boolean = 4,
  Int64 = 5,
  Double = 6
};

class JSValue {
 public:
  using ObjectType = std::vector<std::pair<std::u16string, JSValue>>;
  using ArrayType = std::vector<JSValue>;

  JSValue() noexcept = default;
  JSValue(std::nullptr_t) noexcept {}
  JSValue(ObjectType object) : value_(std::move(object)) {}
  JSValue(ArrayType array) : value_(std::move(array)) {}
  JSValue(std::u16string text) : value_(std::move(text)) {}
  JSValue(const char16_t* text) : value_(std::u16string(text)) {}
  JSValue(bool value) noexcept : value_(value) {}
  JSValue(std::int64_t value) noexcept : value_(value) {}
  JSValue(int value) noexcept : value_(std::int64_t{value}) {}
  JSValue(double value) noexcept : value_(value) {}

  static JSValue Array(std::initializer_list<JSValue> items) { return JSValue(ArrayType(items)); }

  JSValueType Type() const noexcept { return static_cast<JSValueType>(value_.index()); }
  ObjectType const& AsObject() const { return std::get<ObjectType>(value_); }
  ArrayType const& AsArray() const { return std::get<ArrayType>(value_); }
  std::u16string const& AsString() const { return std::get<std::u16string>(value_); }
  bool AsBoolean() const { return std::get<bool>(value_); }
  std::int64_t AsInt64() const { return std::get<std::int64_t>(value_); }
  double AsDouble() const { return std::get<double>(value_); }

  // The property of an object by name, or null when there is none.
  JSValue const* Find(std::u16string_view name) const;

  friend bool operator==(JSValue const&, JSValue const&) = default;

 private:
  std::variant<std::nullptr_t, ObjectType, ArrayType, std::u16string, bool, std::int64_t, double> value_;
};

}  // namespace Microsoft::ReactNative
