/*
 * Each setter records a trace entry before it takes the mutex, so tracing runs without the lock
 * and sees the value as passed, while the stored text has null replaced.
 */
#include "platform/credentials/PasswordCredential.h"

#include "platform/standin/Trace.h"

namespace Windows::Security::Credentials {

using Windows::Foundation::String;

namespace {
String NonNull(String const& value) { return value.IsNull() ? String(u"") : value; }
}  // namespace

String PasswordCredential::UserName() const {
  std::lock_guard lock(mutex_);
  // The returned copy is made before the guard releases the mutex, so a concurrent setter cannot
  // change it halfway.
  return userName_;
}

void PasswordCredential::UserName(String const& value) {
  StandIn::Trace::Record("PasswordCredential.UserName = " + StandIn::Quote(value));
  std::lock_guard lock(mutex_);
  userName_ = NonNull(value);
}

String PasswordCredential::Password() const {
  std::lock_guard lock(mutex_);
  return password_;
}

void PasswordCredential::Password(String const& value) {
  // Whether a password was given shows; the password itself never does.
  StandIn::Trace::Record(std::string("PasswordCredential.Password = ") + (value.IsNull() ? "null" : "(withheld)"));
  std::lock_guard lock(mutex_);
  password_ = NonNull(value);
}

}  // namespace Windows::Security::Credentials
