#pragma once
// The XAML type information of the application, in the shape that the XAML
// tool chain generates from App.xaml and MainPage.xaml: a metadata provider
// with the type and member tables of the types that the markup reaches, and
// WinUI 2's provider for the types that they do not describe.

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/xaml/IXamlMetadataProvider.h"

namespace quorvel::XamlTypeInfo {

class XamlTypeInfoProvider;

class XamlMetaDataProvider final : public Windows::Foundation::Object,
                                   public Windows::UI::Xaml::Markup::IXamlMetadataProvider {
 public:
  std::shared_ptr<Windows::UI::Xaml::Markup::IXamlType> GetXamlType(
      Windows::UI::Xaml::Interop::TypeName const& type) override;
  std::shared_ptr<Windows::UI::Xaml::Markup::IXamlType> GetXamlType(
      Windows::Foundation::String const& fullName) override;
  std::vector<Windows::UI::Xaml::Markup::XmlnsDefinition> GetXmlnsDefinitions() override;

 private:
  XamlTypeInfoProvider& Provider();

  std::mutex mutex_;
  std::shared_ptr<XamlTypeInfoProvider> provider_;
};

// The tables, built on the first lookup; every answer, the application's own
// or WinUI 2's, is cached by type and by full name.
class XamlTypeInfoProvider : public std::enable_shared_from_this<XamlTypeInfoProvider> {
 public:
  std::shared_ptr<Windows::UI::Xaml::Markup::IXamlType> GetXamlTypeByType(
      Windows::UI::Xaml::Interop::TypeName const& type);
  std::shared_ptr<Windows::UI::Xaml::Markup::IXamlType> GetXamlTypeByName(Windows::Foundation::String const& typeName);
  std::shared_ptr<Windows::UI::Xaml::Markup::IXamlMember> GetMemberByLongName(std::u16string const& longMemberName);

 private:
  std::shared_ptr<Windows::UI::Xaml::Markup::IXamlType> CreateXamlType(std::u16string const& typeName);
  std::shared_ptr<Windows::UI::Xaml::Markup::IXamlMember> CreateXamlMember(std::u16string const& longMemberName);
  std::shared_ptr<Windows::UI::Xaml::Markup::IXamlType> CheckOtherMetadataProvidersForName(
      Windows::Foundation::String const& typeName);
  std::shared_ptr<Windows::UI::Xaml::Markup::IXamlType> Cache(
      std::u16string const& key, std::shared_ptr<Windows::UI::Xaml::Markup::IXamlType> type);

  std::recursive_mutex mutex_;
  std::map<std::u16string, std::shared_ptr<Windows::UI::Xaml::Markup::IXamlType>> xamlTypeCacheByName_;
  std::map<std::u16string, std::shared_ptr<Windows::UI::Xaml::Markup::IXamlType>> xamlTypeCacheByType_;
  std::map<std::u16string, std::shared_ptr<Windows::UI::Xaml::Markup::IXamlMember>> xamlMembers_;
  std::vector<std::shared_ptr<Windows::UI::Xaml::Markup::IXamlMetadataProvider>> otherProviders_;
  bool otherProvidersCreated_ = false;
};

// The sizes of the generated tables.
inline constexpr int kTypeCount = 24;
inline constexpr int kMemberCount = 16;

}  // namespace quorvel::XamlTypeInfo
