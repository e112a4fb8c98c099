#pragma once
// The writer through which a method's results reach JavaScript, and a writer
// that builds a value tree from what it is given.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/react/JSValue.h"

namespace Microsoft::ReactNative {

class IJSValueWriter {
 public:
  virtual ~IJSValueWriter() = default;
  virtual void WriteNull() = 0;
  virtual void WriteBoolean(bool value) = 0;
  virtual void WriteInt64(std::int64_t value) = 0;
  virtual void WriteDouble(double value) = 0;
  virtual void WriteString(std::u16string_view value) = 0;
  virtual void WriteObjectBegin() = 0;
  virtual void WritePropertyName(std::u16string_view name) = 0;
  virtual void WriteObjectEnd() = 0;
  virtual void WriteArrayBegin() = 0;
  virtual void WriteArrayEnd() = 0;
};

class JSValueTreeWriter final : public IJSValueWriter {
 public:
  void WriteNull() override { Add(JSValue()); }
  void WriteBoolean(bool value) override { Add(JSValue(value)); }
  void WriteInt64(std::int64_t value) override { Add(JSValue(value)); }
  void WriteDouble(double value) override { Add(JSValue(value)); }
  void WriteString(std::u16string_view value) override { Add(JSValue(std::u16string(value))); }
  void WriteObjectBegin() override;
  void WritePropertyName(std::u16string_view name) override;
  void WriteObjectEnd() override { End(); }
  void WriteArrayBegin() override;
  void WriteArrayEnd() override { End(); }

  // The value written so far (complete once every container is closed).
  JSValue const& Value() const noexcept { return root_; }

 private:
  struct Open {
    JSValue::ObjectType object;
    JSValue::ArrayType array;
    bool isObject;
    std::u16string pendingName;
  };
  void Add(JSValue value);
  void End();

  std::vector<Open> open_;
  JSValue root_;
};

}  // namespace Microsoft::ReactNative
