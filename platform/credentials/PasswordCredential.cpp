#include "platform/credentials/PasswordCredential.h"

namespace Windows::Security::Credentials {

using Windows::Foundation::String;

namespace {
String NonNull(String const& value) { return value.IsNull() ? String(u"") : value; }
}  // namespace

String PasswordCredential::UserName() const {
  std::lock_guard lock(mutex_);
  return userName_;
}

void PasswordCredential::UserName(String const& value) {
  std::lock_guard lock(mutex_);
  userName_ = NonNull(value);
}

String PasswordCredential::Password() const {
  std::lock_guard lock(mutex_);
  return password_;
}

void PasswordCredential::Password(String const& value) {
  std::lock_guard lock(mutex_);
  password_ = NonNull(value);
}

}  // namespace Windows::Security::Credentials
