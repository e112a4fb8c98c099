#pragma once
// A platform failure: an HRESULT (signed 32-bit), a message and the stack
// text taken where the error was raised. Every failure that crosses the
// platform boundary is one of these.

#include <cstdint>
#include <exception>
#include <string>

#include "platform/foundation/String.h"

namespace Windows::Foundation {

namespace HResult {
inline constexpr std::int32_t Fail = static_cast<std::int32_t>(0x80004005);
inline constexpr std::int32_t NoInterface = static_cast<std::int32_t>(0x80004002);
inline constexpr std::int32_t InvalidArg = static_cast<std::int32_t>(0x80070057);
inline constexpr std::int32_t OutOfMemory = static_cast<std::int32_t>(0x8007000E);
inline constexpr std::int32_t AccessDenied = static_cast<std::int32_t>(0x80070005);
inline constexpr std::int32_t NotFound = static_cast<std::int32_t>(0x80070490);
inline constexpr std::int32_t ClassNotRegistered = static_cast<std::int32_t>(0x80040154);
inline constexpr std::int32_t IllegalMethodCall = static_cast<std::int32_t>(0x8000000E);
inline constexpr std::int32_t Bounds = static_cast<std::int32_t>(0x8000000B);
}  // namespace HResult

class HResultError : public std::exception {
 public:
  HResultError(std::int32_t code, String message);

  std::int32_t Code() const noexcept { return code_; }
  String const& Message() const noexcept { return message_; }
  std::string const& StackTrace() const noexcept { return stack_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

  // The failure that an exception carries, whatever its type: a non-platform
  // exception becomes E_FAIL (or E_OUTOFMEMORY) with its own text.
  static HResultError From(std::exception_ptr error);

 private:
  HResultError(std::int32_t code, String message, std::string stack);

  std::int32_t code_;
  String message_;
  std::string utf8_;
  std::string stack_;
};

// The invalid-cast failure of a strict conversion.
[[noreturn]] void ThrowNoInterface();

}  // namespace Windows::Foundation
