#pragma once
// Windows Runtime activation of platform classes by name. Every stand-in class
// that the application constructs, and every class whose statics it uses,
// asks for its class here first, so that a class that the application package
// does not provide fails the very step that needs it (REGDB_E_CLASSNOTREG).

#include <string>
#include <string_view>
#include <vector>

namespace Windows::Foundation {

// The statics of a class: fails unless the package provides the class.
void GetActivationFactory(std::u16string_view className);

// An instance, or the base part of a composed object: fails unless the
// package provides the class, and traces the activation.
void ActivateClass(std::u16string_view className);

}  // namespace Windows::Foundation

namespace StandIn {

// The classes that the application package provides: one catalog per
// process. Tests withdraw a class to see what its absence does, then reset.
class ActivationCatalog {
 public:
  static ActivationCatalog& Instance();

  void Withdraw(std::u16string_view className);
  // Every class of the package provided again, and no activation recorded.
  void Reset();
  bool Provides(std::u16string_view className) const;
  // The classes activated since Reset, in order (statics lookups excluded).
  std::vector<std::u16string> Activations() const;

  void Check(std::u16string_view className) const;
  void Record(std::u16string_view className);

 private:
  ActivationCatalog();
};

}  // namespace StandIn
