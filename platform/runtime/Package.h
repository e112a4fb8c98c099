#pragma once
// The application package: a folder of files that the application reads
// through "ms-appx:///" URIs. The stand-in finds it next to the binary that
// holds the stand-in (the program or the shared library), in a folder named
// AppX; tests may point it elsewhere.

#include <filesystem>
#include <optional>

#include "platform/foundation/String.h"

namespace Windows::ApplicationModel {

class Package {
 public:
  static std::filesystem::path InstalledPath();

  // The file that an "ms-appx:///" URI names in the package; fails with
  // E_INVALIDARG for another scheme or a path that leaves the package.
  static std::filesystem::path Resolve(Windows::Foundation::String const& uri);
};

// Where the stand-in finds the package, as tests choose it.
struct PackageFolder {
  static void Set(std::filesystem::path folder);
  static void Reset();  // back to the folder next to the binary
};

}  // namespace Windows::ApplicationModel
