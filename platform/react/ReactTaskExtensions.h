#pragma once
// Task to promise: ContinueWith returns at once and settles the promise when
// the task has ended, exactly once: resolve with the task's result as a
// one-element argument list, or reject with the error record.

#include <exception>
#include <memory>
#include <utility>

#include "platform/foundation/Task.h"
#include "platform/react/JSValueWriter.h"
#include "platform/react/ReactModule.h"

namespace Microsoft::ReactNative::Managed {

struct ReactTaskExtensions {
  // Writes the error record as the one-element argument list: "code" (the
  // HRESULT in decimal, "EUNSPECIFIED" for 0), "message" ("Error not
  // specified." when empty), "userInfo" (null), "nativeStackWindows".
  static void WriteReject(IJSValueWriter& writer, std::exception_ptr error);

  template <class T>
  static void ContinueWith(Windows::Foundation::Task<T> task, std::shared_ptr<IJSValueWriter> const& writer,
                           MethodResultCallback const& resolve, MethodResultCallback const& reject) {
    if (task.IsCompleted()) return Settle(task, *writer, resolve, reject);
    auto continuation = std::make_unique<Continuation<T>>(std::move(task), writer, resolve, reject);
    if (continuation->task.Park(continuation.get())) {
      static_cast<void>(continuation.release());  // owned by the task until it completes
      return;
    }
    Settle(continuation->task, *writer, resolve, reject);
  }

 private:
  template <class T>
  struct Continuation : Windows::Foundation::detail::Waiter {
    Continuation(Windows::Foundation::Task<T> t, std::shared_ptr<IJSValueWriter> w, MethodResultCallback res,
                 MethodResultCallback rej)
        : task(std::move(t)), writer(std::move(w)), resolve(std::move(res)), reject(std::move(rej)) {
      callback = &Run;
    }
    static void Run(Waiter* waiter) noexcept {
      std::unique_ptr<Continuation> self(static_cast<Continuation*>(waiter));
      Settle(self->task, *self->writer, self->resolve, self->reject);
    }
    Windows::Foundation::Task<T> task;
    std::shared_ptr<IJSValueWriter> writer;
    MethodResultCallback resolve;
    MethodResultCallback reject;
  };

  template <class T>
  static void Settle(Windows::Foundation::Task<T> const& task, IJSValueWriter& writer,
                     MethodResultCallback const& resolve, MethodResultCallback const& reject) {
    std::exception_ptr error;
    try {
      JSValueWriter::WriteArgs(writer, task.Result());
    } catch (...) {
      error = std::current_exception();
    }
    // Outside the try: a failure of the callback itself must not turn a
    // resolution into a second settlement.
    if (error) {
      WriteReject(writer, error);
      reject(writer);
    } else {
      resolve(writer);
    }
  }
};

}  // namespace Microsoft::ReactNative::Managed
