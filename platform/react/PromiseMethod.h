#pragma once
// The managed support layer's binding of a module method as a promise
// method: the delegate reads the method's parameters from the argument list
// by position with ReadArgs (a method without parameters skips the list with
// SkipArrayToEnd), calls the method on its module object and hands the task
// to ContinueWith. The parameter types come from the member function itself.

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/foundation/String.h"
#include "platform/foundation/Task.h"
#include "platform/react/JSValueReader.h"
#include "platform/react/ReactModule.h"
#include "platform/react/ReactTaskExtensions.h"

namespace Microsoft::ReactNative::Managed {

// What the delegate does with the arguments it read: passes them to the
// method, or drops them and passes fresh (null) values, for a method whose
// JavaScript contract reads an argument that the method is not to receive.
enum class ReadArguments { PassedOn, Dropped };

namespace detail {

template <ReadArguments arguments, class Module, class T, class... Params>
struct PromiseMethodDelegate {
  void operator()(IJSValueReader& reader, std::shared_ptr<IJSValueWriter> const& writer,
                  MethodResultCallback const& resolve, MethodResultCallback const& reject) const {
    ReactTaskExtensions::ContinueWith(Start(reader), writer, resolve, reject);
  }

  // Reads every argument before the method starts.
  Windows::Foundation::Task<T> Start(IJSValueReader& reader) const {
    if constexpr (sizeof...(Params) == 0) {
      if (reader.ValueType() == JSValueType::Array) JSValueReader::SkipArrayToEnd(reader);
      return (module.get()->*method)();
    } else {
      std::tuple<std::decay_t<Params>...> values;
      std::apply([&](auto&... value) { JSValueReader::ReadArgs(reader, value...); }, values);
      if constexpr (arguments == ReadArguments::Dropped) return (module.get()->*method)(std::decay_t<Params>()...);
      else return std::apply([&](auto&... value) { return (module.get()->*method)(std::move(value)...); }, values);
    }
  }

  std::shared_ptr<Module> module;
  Windows::Foundation::Task<T> (Module::*method)(Params...);
};

}  // namespace detail

// Adds `name` on `builder` as a promise method that runs `method` on
// `module`; the delegate holds the module object.
template <ReadArguments arguments = ReadArguments::PassedOn, class Module, class T, class... Params>
void AddPromiseMethod(IReactModuleBuilder& builder, Windows::Foundation::String const& name,
                      std::shared_ptr<Module> const& module,
                      Windows::Foundation::Task<T> (Module::*method)(Params...)) {
  builder.AddMethod(name, MethodReturnType::Promise,
                    detail::PromiseMethodDelegate<arguments, Module, T, Params...>{module, method});
}

}  // namespace Microsoft::ReactNative::Managed
