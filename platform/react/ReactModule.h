#pragma once
// What a native module registers with the React host: its provider, and the
// methods it adds on the module builder.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"
#include "platform/react/IJSValueReader.h"
#include "platform/react/IJSValueWriter.h"

namespace Microsoft::ReactNative {

enum class MethodReturnType : std::int32_t { Void = 0, Callback = 1, TwoCallbacks = 2, Promise = 3 };

// Called with the writer that holds the result's argument list.
using MethodResultCallback = std::function<void(IJSValueWriter& outputWriter)>;

// The writer is shared: a promise settles after the delegate has returned.
using MethodDelegate =
    std::function<void(IJSValueReader& inputReader, std::shared_ptr<IJSValueWriter> const& outputWriter,
                       MethodResultCallback const& resolve, MethodResultCallback const& reject)>;
using SyncMethodDelegate = std::function<void(IJSValueReader& inputReader, IJSValueWriter& outputWriter)>;
using ConstantProviderDelegate = std::function<void(IJSValueWriter& constantWriter)>;
using InitializerDelegate = std::function<void()>;

class IReactModuleBuilder {
 public:
  virtual ~IReactModuleBuilder() = default;
  virtual void AddInitializer(InitializerDelegate initializer) = 0;
  virtual void AddConstantProvider(ConstantProviderDelegate constantProvider) = 0;
  virtual void AddMethod(Windows::Foundation::String const& name, MethodReturnType returnType,
                         MethodDelegate method) = 0;
  virtual void AddSyncMethod(Windows::Foundation::String const& name, SyncMethodDelegate method) = 0;
};

// Creates one module object each time the host creates the module.
using ReactModuleProvider = std::function<Windows::Foundation::IInspectable(IReactModuleBuilder& moduleBuilder)>;

}  // namespace Microsoft::ReactNative
