/*
 * Builds platform failures and converts other exceptions into them. The public constructor
 * captures the stack as text; From rethrows the exception to find its type, and gives those it
 * converts an empty stack, as one taken there would not show the original throw.
 */
#include "platform/foundation/HResultError.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

namespace Windows::Foundation {
namespace {

// One line per frame, "symbol+offset" demangled where the symbol is known.
std::string CaptureStack() {
  void* frames[48];
  int count = backtrace(frames, 48);
  // The lines share one malloc'd block, so a single free releases them all.
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
  std::string text;
  if (!symbols) return text;
  // Frame 0 is this function and frame 1 the error's constructor.
  for (int i = 2; i < count; ++i) {
    std::string line = symbols.get()[i];
    auto open = line.find('(');
    auto plus = line.find('+', open);
    // For example, "app(_Z3foov+0x1c)" becomes "app(foo()+0x1c)", whereas "app(+0x1c)" has nothing
    // between the bracket and the plus and stays as it is.
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
      std::string mangled = line.substr(open + 1, plus - open - 1);
      int status = 0;
      std::unique_ptr<char, decltype(&std::free)> demangled(
          abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
      if (status == 0 && demangled) line = line.substr(0, open + 1) + demangled.get() + line.substr(plus);
    }
    text += "   at ";
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace

HResultError::HResultError(std::int32_t code, String message)
    : HResultError(code, std::move(message), CaptureStack()) {}

// The UTF-8 copy is made from the member, as the parameter has been moved from by then; this
// relies on message_ being declared before utf8_.
HResultError::HResultError(std::int32_t code, String message, std::string stack)
    : code_(code), message_(std::move(message)), utf8_(message_.ToUtf8()), stack_(std::move(stack)) {}

HResultError HResultError::From(std::exception_ptr error) {
  try {
    std::rethrow_exception(std::move(error));
  } catch (HResultError const& e) {
    // Caught ahead of its base std::exception, so a platform error keeps its own code and stack.
    return e;
  } catch (std::bad_alloc const& e) {
    return HResultError(HResult::OutOfMemory, String::FromUtf8(e.what()), {});
  } catch (std::exception const& e) {
    return HResultError(HResult::Fail, String::FromUtf8(e.what()), {});
  } catch (...) {
    return HResultError(HResult::Fail, String(), {});
  }
}

void ThrowNoInterface() { throw HResultError(HResult::NoInterface, u"No such interface supported"); }

}  // namespace Windows::Foundation
