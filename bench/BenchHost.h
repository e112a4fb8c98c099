#pragma once
// The JavaScript side of a benchmarked call, kept out of the figures: an
// argument reader and a result writer that allocate nothing of their own,
// and resolve and reject callbacks that only count. What a call then costs
// is the delegate, the support layer and the module.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/react/JSValue.h"
#include "platform/react/ReactModule.h"
#include "platform/react/ReactModuleBuilder.h"

namespace quorvel::bench {

// Reads an argument list of scalars, as the React host hands it over. Nested
// containers are not walked: none of the benchmarked calls passes one.
class ArgumentReader final : public Microsoft::ReactNative::IJSValueReader {
 public:
  explicit ArgumentReader(Microsoft::ReactNative::JSValue const& arguments) noexcept : arguments_(arguments) {}

  Microsoft::ReactNative::JSValueType ValueType() const override;
  bool GetNextObjectProperty(Windows::Foundation::String&) override { return false; }
  bool GetNextArrayItem() override;
  Windows::Foundation::String GetString() const override;
  bool GetBoolean() const override;
  std::int64_t GetInt64() const override;
  double GetDouble() const override;

 private:
  Microsoft::ReactNative::JSValue const& arguments_;
  Microsoft::ReactNative::JSValue const* item_ = nullptr;
  std::size_t next_ = 0;
};

// Keeps the last scalar written, and the first of a record, so that the
// result stays observable.
class ResultWriter final : public Microsoft::ReactNative::IJSValueWriter {
 public:
  void WriteNull() override { ++values; }
  void WriteBoolean(bool value) override { last = value, ++values; }
  void WriteInt64(std::int64_t value) override {
    if (opened) first = value, opened = false;
    last = value, ++values;
  }
  void WriteDouble(double value) override { last = static_cast<std::int64_t>(value), ++values; }
  void WriteString(std::u16string_view value) override { last = static_cast<std::int64_t>(value.size()), ++values; }
  void WriteObjectBegin() override { opened = true; }
  void WritePropertyName(std::u16string_view) override {}
  void WriteObjectEnd() override {}
  void WriteArrayBegin() override {}
  void WriteArrayEnd() override {}

  std::int64_t last = 0;
  std::int64_t first = 0;  // of the latest record
  std::int64_t values = 0;

 private:
  bool opened = false;
};

// One caller of one registered method: its writer and callbacks live as long
// as the caller, as the React host's would for the calls of one method.
class CallSite {
 public:
  CallSite(Microsoft::ReactNative::ReactModuleBuilder const& builder, std::u16string_view method,
           Microsoft::ReactNative::JSValue arguments);

  void Call() {
    ArgumentReader reader(arguments_);
    delegate_(reader, writer_, resolve_, reject_);
  }

  std::shared_ptr<ResultWriter> const& Writer() const noexcept { return writerImpl_; }
  std::int64_t Resolved() const noexcept { return resolved_.load(std::memory_order_acquire); }
  std::int64_t Rejected() const noexcept { return rejected_.load(std::memory_order_acquire); }
  std::int64_t Settled() const noexcept { return Resolved() + Rejected(); }

  // Called from resolve or reject, on the settling thread, after counting.
  void (*onSettled)(void* context) = nullptr;
  void* settledContext = nullptr;

 private:
  Microsoft::ReactNative::MethodDelegate delegate_;
  Microsoft::ReactNative::JSValue arguments_;
  std::shared_ptr<ResultWriter> writerImpl_;
  std::shared_ptr<Microsoft::ReactNative::IJSValueWriter> writer_;
  // Counted by the settling thread only, read by others.
  std::atomic<std::int64_t> resolved_{0};
  std::atomic<std::int64_t> rejected_{0};
  Microsoft::ReactNative::MethodResultCallback resolve_;
  Microsoft::ReactNative::MethodResultCallback reject_;
};

}  // namespace quorvel::bench
