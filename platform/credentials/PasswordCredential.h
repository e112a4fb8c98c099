#pragma once
// A user name and password handed to the platform, here to a VPN connect.
// It may be shared between threads, so it guards its own state.

#include <mutex>

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"

namespace Windows::Security::Credentials {

class PasswordCredential final : public Windows::Foundation::Object {
 public:
  PasswordCredential() = default;

  // A null string is stored as the empty text, as the platform's own string
  // handle has no null: what the platform hands on is then always a text.
  Windows::Foundation::String UserName() const;
  void UserName(Windows::Foundation::String const& value);
  Windows::Foundation::String Password() const;
  void Password(Windows::Foundation::String const& value);

 private:
  mutable std::mutex mutex_;
  Windows::Foundation::String userName_{u""};
  Windows::Foundation::String password_{u""};
};

}  // namespace Windows::Security::Credentials
