#pragma once
// How the XAML framework learns the types that markup and navigation name:
// the application answers type queries through IXamlMetadataProvider, with
// types (IXamlType) and their members (IXamlMember).

#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"
#include "platform/xaml/TypeName.h"

namespace Windows::UI::Xaml::Markup {

class IXamlType;

class IXamlMember {
 public:
  virtual ~IXamlMember() = default;
  virtual Windows::Foundation::String Name() const = 0;
  virtual std::shared_ptr<IXamlType> Type() const = 0;
  virtual std::shared_ptr<IXamlType> TargetType() const = 0;
  virtual bool IsReadOnly() const = 0;
  virtual Windows::Foundation::IInspectable GetValue(Windows::Foundation::IInspectable const& instance) const = 0;
  // Fails with the illegal-method-call error on a read-only member.
  virtual void SetValue(Windows::Foundation::IInspectable const& instance,
                        Windows::Foundation::IInspectable const& value) const = 0;
};

class IXamlType {
 public:
  virtual ~IXamlType() = default;
  virtual Windows::Foundation::String FullName() const = 0;
  virtual Interop::TypeName UnderlyingType() const = 0;
  virtual std::shared_ptr<IXamlType> BaseType() const = 0;
  virtual bool IsConstructible() const = 0;
  virtual bool IsDictionary() const = 0;
  virtual bool IsCollection() const = 0;
  // A new instance of a constructible type.
  virtual Windows::Foundation::IInspectable ActivateInstance() const = 0;
  // The member of that name, or null.
  virtual std::shared_ptr<IXamlMember> GetMember(Windows::Foundation::String const& name) const = 0;
};

struct XmlnsDefinition {
  Windows::Foundation::String XmlNamespace;
  Windows::Foundation::String Namespace;
};

class IXamlMetadataProvider {
 public:
  virtual ~IXamlMetadataProvider() = default;
  // The type, or null when the provider does not know it.
  virtual std::shared_ptr<IXamlType> GetXamlType(Interop::TypeName const& type) = 0;
  virtual std::shared_ptr<IXamlType> GetXamlType(Windows::Foundation::String const& fullName) = 0;
  virtual std::vector<XmlnsDefinition> GetXmlnsDefinitions() = 0;
};

}  // namespace Windows::UI::Xaml::Markup
