#pragma once
// The reader through which a method delegate sees its JavaScript argument
// list, one value at a time, and a reader over a value tree.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/foundation/String.h"
#include "platform/react/JSValue.h"

namespace Microsoft::ReactNative {

class IJSValueReader {
 public:
  virtual ~IJSValueReader() = default;
  virtual JSValueType ValueType() const = 0;
  // On an object: moves to its next property; false after the last.
  virtual bool GetNextObjectProperty(Windows::Foundation::String& propertyName) = 0;
  // On an array: moves to its next item; false after the last.
  virtual bool GetNextArrayItem() = 0;
  // Scalars; a value of another type reads as the type's default.
  virtual Windows::Foundation::String GetString() const = 0;
  virtual bool GetBoolean() const = 0;
  virtual std::int64_t GetInt64() const = 0;
  virtual double GetDouble() const = 0;
};

class JSValueTreeReader final : public IJSValueReader {
 public:
  explicit JSValueTreeReader(JSValue const& root) noexcept : current_(&root) {}

  JSValueType ValueType() const override { return current_->Type(); }
  bool GetNextObjectProperty(Windows::Foundation::String& propertyName) override;
  bool GetNextArrayItem() override;
  Windows::Foundation::String GetString() const override;
  bool GetBoolean() const override;
  std::int64_t GetInt64() const override;
  double GetDouble() const override;

 private:
  struct Frame {
    JSValue const* container;
    std::size_t next;
  };
  // Enters the current value when it is a fresh container of `type`, then
  // answers the frame to advance, or null.
  Frame* Advance(JSValueType type);
  bool Leave(Frame& frame);

  JSValue const* current_;
  bool finished_ = false;  // current_ is a container that has been read to its end
  std::vector<Frame> stack_;
};

}  // namespace Microsoft::ReactNative
