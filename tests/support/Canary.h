#pragma once
// The secret canary: a random user name and password, new in every test
// process, that every suite passes to its connects. A check linked with it
// scans, after each test, everything the stand-in platform traced and every
// argument list that reached JavaScript (error records included) for either
// of them, in the forms a leak could take: the UTF-16 text, its UTF-8 bytes,
// its UTF-16 bytes inside a byte string, its bytes widened one by one, and the
// ASCII core alone (a conversion that dropped the rest). The only place the
// canary may be is the stand-in VPN service's own credential store; the user
// name may also show where the stand-in traces, by design, which user a
// credential was made for. Any other hit fails the test binary.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/react/JSValue.h"
#include "tests/support/PromiseCall.h"
#include "tests/support/RecordingModuleBuilder.h"

namespace quorvel::testing {

struct Canary {
  std::u16string userName;
  std::u16string password;
};

// This process's canary.
Canary const& TheCanary();

// The argument list of a "connect" with the canary's user name, followed by
// `suffix` (which tells connects apart in the platform's record), and password.
Microsoft::ReactNative::JSValue CanaryConnectArguments(std::u16string const& server,
                                                       std::u16string const& suffix = u"");

// Where a canary turned up, and the text it was found in.
struct CanaryHit {
  std::string where;
  std::string text;
};

// Calls a method the way the fixtures do, and keeps its promise for the check.
std::shared_ptr<PromiseCall> WatchedCall(RecordingModuleBuilder const& builder, std::u16string_view method,
                                         Microsoft::ReactNative::JSValue const& arguments);
void Watch(std::shared_ptr<PromiseCall> call);

// Scans the stand-in's trace and the watched promises now; the check runs this
// after every test, and a test that resets the trace in its middle runs it
// before the reset.
std::vector<CanaryHit> ScanForCanary();
// Scans now, keeps any hit for the end of the test binary, and forgets the
// watched promises.
void CanaryCheckpoint();
// Forgets the watched promises and the hits kept so far: for the test that
// plants a canary on purpose, once it has seen the check find it.
void ForgetCanaryFindings();

// The scan itself: over trace lines (UTF-8) and JavaScript values.
std::vector<CanaryHit> FindCanary(Canary const& canary, std::vector<std::string> const& traceLines,
                                  std::vector<Microsoft::ReactNative::JSValue> const& values);

}  // namespace quorvel::testing
