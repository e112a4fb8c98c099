#pragma once
// Windows Runtime activation of platform classes by name. Every stand-in class
// that the application constructs, and every class whose statics it uses,
// asks for its class here first, under the name that the class itself
// carries (its RuntimeClassName), so that a class that the application
// package does not provide fails the very step that needs it
// (REGDB_E_CLASSNOTREG).
//
// The package provides every class that the platform defines: a class that
// asks here is one of them, so the catalog keeps no list of names that would
// have to follow the classes above it, and nothing registers at static
// initialization that a linker could drop. Tests withdraw a class to see what
// its absence does.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/standin/CallLog.h"

namespace Windows::Foundation {

enum class ActivationCallKind { ActivateClass };

struct ActivationCall {
  ActivationCallKind kind;
  int number = 0;  // 1 for the first activation since Reset
  std::u16string className{};
};

// The classes that the application package provides and the activations
// (statics lookups excluded): one catalog per process.
class ActivationCatalog {
 public:
  static ActivationCatalog& Instance();

  void Withdraw(std::u16string_view className);
  // Every class of the package provided again, and no activation recorded.
  void Reset();
  StandIn::CallLog<ActivationCall> const& Log() const noexcept { return log_; }

  // Called by the activation functions: fails unless the package provides the class.
  void Check(std::u16string_view className) const;
  void Record(std::u16string_view className);

 private:
  ActivationCatalog() = default;

  StandIn::CallLog<ActivationCall> log_;
  mutable std::mutex mutex_;
  std::vector<std::u16string> withdrawn_;
};

// The statics of a class: fails unless the package provides the class.
template <class Class>
void GetActivationFactory() {
  ActivationCatalog::Instance().Check(Class::RuntimeClassName);
}

// An instance, or the base part of a composed object: fails unless the
// package provides the class, and records and traces the activation.
template <class Class>
void ActivateClass() {
  auto& catalog = ActivationCatalog::Instance();
  catalog.Check(Class::RuntimeClassName);
  catalog.Record(Class::RuntimeClassName);
}

}  // namespace Windows::Foundation
