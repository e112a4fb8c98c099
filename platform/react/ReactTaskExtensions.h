#pragma once
// Task to promise: ContinueWith returns at once and settles the promise when
// the task has ended, exactly once: resolve with the task's result as a
// one-element argument list, or reject with the error record.

#include <exception>
#include <memory>
#include <new>
#include <utility>

#include "platform/foundation/Task.h"
#include "platform/react/IJSValueWriter.h"
#include "platform/react/JSValueWriter.h"
#include "platform/react/ReactModule.h"

namespace Microsoft::ReactNative::Managed {

struct ReactTaskExtensions {
  // Writes the error record as the one-element argument list: "code" (the
  // HRESULT in decimal, "EUNSPECIFIED" for 0), "message" ("Error not
  // specified." when empty), "userInfo" (null), "nativeStackWindows".
  static void WriteReject(IJSValueWriter& writer, std::exception_ptr error);

  // A pending task keeps what settles its promise in its own frame: the
  // callbacks and the writer outlive the delegate that hands them over.
  template <class T>
  static void ContinueWith(Windows::Foundation::Task<T> task, std::shared_ptr<IJSValueWriter> const& writer,
                           MethodResultCallback const& resolve, MethodResultCallback const& reject) {
    if (task.IsCompleted()) return Settle(task, *writer, resolve, reject);
    void* room = task.template WaiterRoom<Continuation<T>>();
    auto* continuation = ::new (room) Continuation<T>(std::move(task), writer, resolve, reject);
    if (continuation->task.Park(continuation)) return;  // the frame holds it until the task ends
    Continuation<T>::Run(continuation);
  }

 private:
  template <class T>
  struct Continuation : Windows::Foundation::detail::Waiter {
    Continuation(Windows::Foundation::Task<T> t, std::shared_ptr<IJSValueWriter> const& w,
                 MethodResultCallback const& res, MethodResultCallback const& rej)
        : task(std::move(t)), writer(w), resolve(res), reject(rej) {
      callback = &Run;
    }
    static void Run(Waiter* waiter) noexcept {
      auto* self = static_cast<Continuation*>(waiter);
      // Taken out first: the continuation lives in the frame that the task keeps.
      Windows::Foundation::Task<T> task = std::move(self->task);
      Settle(task, *self->writer, self->resolve, self->reject);
      self->~Continuation();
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
    bool writing = false;
    try {
      T const& result = task.Result();
      writing = true;
      JSValueWriter::WriteArgs(writer, result);
    } catch (...) {
      error = std::current_exception();
    }
    // Outside the try: a failure of the callback itself must not turn a
    // resolution into a second settlement.
    if (!error) return resolve(writer);
    if (!writing) {
      WriteReject(writer, error);
      return reject(writer);
    }
    // The writer holds part of the result: the record goes to one of its own.
    JSValueTreeWriter clean;
    WriteReject(clean, error);
    reject(clean);
  }
};

}  // namespace Microsoft::ReactNative::Managed
