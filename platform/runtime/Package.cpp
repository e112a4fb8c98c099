#include "platform/runtime/Package.h"

#include <dlfcn.h>

#include <mutex>
#include <string_view>

#include "platform/foundation/HResultError.h"

namespace Windows::ApplicationModel {
namespace {

std::mutex mutex;
std::optional<std::filesystem::path> chosen;

std::filesystem::path NextToThisBinary() {
  Dl_info info{};
  // Looks up the binary that holds this function's own address.
  if (::dladdr(reinterpret_cast<void*>(&NextToThisBinary), &info) == 0 || !info.dli_fname)
    return std::filesystem::current_path() / "AppX";
  std::error_code error;
  // Follows symbolic links, so the folder is sought beside the real file; if that fails, the
  // loader's path serves as it is.
  std::filesystem::path binary = std::filesystem::canonical(info.dli_fname, error);
  if (error) binary = info.dli_fname;
  return binary.parent_path() / "AppX";
}

}  // namespace

using Windows::Foundation::HResultError;
using Windows::Foundation::HResult::InvalidArg;

std::filesystem::path Package::InstalledPath() {
  std::lock_guard lock(mutex);
  if (!chosen) chosen = NextToThisBinary();
  return *chosen;
}

std::filesystem::path Package::Resolve(Windows::Foundation::String const& uri) {
  constexpr std::u16string_view scheme = u"ms-appx:///";
  std::u16string_view text = uri.View();
  if (text.substr(0, scheme.size()) != scheme) throw HResultError(InvalidArg, u"Not a package URI");
  std::filesystem::path relative = std::filesystem::path(Windows::Foundation::ToUtf8(text.substr(scheme.size())));
  // A package URI names a file inside the package, never outside it.
  for (auto const& part : relative)
    if (part == "..") throw HResultError(InvalidArg, u"Package URI leaves the package");
  // relative_path drops a leading slash, since joining an absolute path would replace the package
  // folder.
  return InstalledPath() / relative.relative_path();
}

void PackageFolder::Set(std::filesystem::path folder) {
  std::lock_guard lock(mutex);
  chosen = std::move(folder);
}

void PackageFolder::Reset() {
  std::lock_guard lock(mutex);
  chosen.reset();
}

}  // namespace Windows::ApplicationModel
