/*
 * Makes the canary, collects the places where it could surface, and turns each sighting into a
 * failure of the test binary. Promises handed to Watch stay in a shared Findings object until the
 * listener scans them, together with the trace, at the end of the test. Hits move to a second list
 * there, which the environment reports once all tests have run. One mutex guards both lists; the
 * scan takes it itself, so callers must scan before they lock.
 */
#include "tests/support/Canary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>

#include "platform/foundation/String.h"
#include "platform/standin/Trace.h"

namespace quorvel::testing {

using Microsoft::ReactNative::JSValue;
using Microsoft::ReactNative::JSValueType;
using Windows::Foundation::ToUtf8;

namespace {

std::u16string RandomHex(std::size_t digits) {
  std::random_device device;
  // The first draw is widened to 64 bits before the shift, so the two draws fill both halves of
  // the seed.
  std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
  std::u16string text;
  for (std::size_t i = 0; i < digits; ++i) text += u"0123456789abcdef"[random() % 16];
  return text;
}

// A secret and the forms in which a leak of it would show.
struct Needles {
  std::string name;
  std::vector<std::u16string> wide;  // looked for in UTF-16 texts
  std::vector<std::string> bytes;    // looked for in byte strings
};

// `core` is the ASCII head of `secret`: what is left of it after a
// conversion that drops every character outside ASCII.
Needles NeedlesOf(std::string name, std::u16string const& secret, std::u16string const& core) {
  Needles needles{std::move(name), {}, {}};
  std::string const utf8 = ToUtf8(secret);
  std::string littleEndian, bigEndian;
  for (char16_t unit : secret) {
    // U+0141 gives the bytes 41 01 here and 01 41 in the big-endian string.
    littleEndian += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    bigEndian += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
  }
  std::u16string widened;
  // U+0141 is C5 81 in UTF-8 and becomes the units 00C5 0081. Without the step through unsigned
  // char, a signed char would extend C5 to FFC5 and the needle would not match.
  for (char byte : utf8) widened += static_cast<char16_t>(static_cast<unsigned char>(byte));
  needles.wide = {secret, core, widened};
  needles.bytes = {utf8, ToUtf8(core), littleEndian, bigEndian};
  return needles;
}

// The lines in which the stand-in names the user a credential was made for.
bool NamesCredentialUser(std::string const& line) {
  // rfind with position 0 can match only at the start of the line, so this is a prefix test.
  return line.rfind("PasswordCredential.UserName = ", 0) == 0 ||
         line.find(", credential of user \"") != std::string::npos;
}

bool Contains(std::string const& text, Needles const& needles) {
  for (auto const& needle : needles.bytes)
    if (text.find(needle) != std::string::npos) return true;
  return false;
}

bool Contains(std::u16string const& text, Needles const& needles) {
  for (auto const& needle : needles.wide)
    if (text.find(needle) != std::u16string::npos) return true;
  // A byte string carried in a UTF-16 text, one code unit per byte.
  std::string narrowed;
  // Units of 0x100 and above are left out rather than cut to a byte, so they cannot turn into
  // bytes the text never held.
  for (char16_t unit : text)
    if (unit < 0x100) narrowed += static_cast<char>(unit);
  return Contains(narrowed, needles);
}

// Walks arrays and objects to any depth and checks property names as well as strings. The path
// grows by property names only: a hit in {a: [{b: "..."}]} is reported under ".a.b", without the
// array index. Other value types carry no text and are passed over.
void ScanValue(JSValue const& value, std::string const& where, std::vector<Needles> const& all,
               std::vector<CanaryHit>& hits) {
  auto check = [&](std::u16string const& text) {
    for (auto const& needles : all)
      if (Contains(text, needles)) hits.push_back({where + " (" + needles.name + ")", ToUtf8(text)});
  };
  switch (value.Type()) {
    case JSValueType::String: check(value.AsString()); break;
    case JSValueType::Array:
      for (auto const& item : value.AsArray()) ScanValue(item, where, all, hits);
      break;
    case JSValueType::Object:
      for (auto const& [key, item] : value.AsObject()) {
        check(key);
        ScanValue(item, where + "." + ToUtf8(key), all, hits);
      }
      break;
    default: break;
  }
}

// `watched` lasts until the next checkpoint or test end, `kept` until the binary's teardown.
struct Findings {
  std::mutex mutex;
  std::vector<std::shared_ptr<PromiseCall>> watched;
  std::vector<CanaryHit> kept;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
Findings& TheFindings() {
  static Findings findings;
  return findings;
}

// Scans after every test and keeps what it found.
class CanaryListener final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(::testing::TestInfo const& test) override {
    // Must come before the lock: ScanForCanary locks the same mutex, which is not recursive.
    std::vector<CanaryHit> hits = ScanForCanary();
    std::lock_guard lock(TheFindings().mutex);
    for (auto& hit : hits) {
      hit.where = std::string(test.test_suite_name()) + "." + test.name() + ": " + hit.where;
      std::fprintf(stderr, "canary found in %s: %s\n", hit.where.c_str(), hit.text.c_str());
      TheFindings().kept.push_back(std::move(hit));
    }
    // Dropped so that the next test does not report this one's promises again.
    TheFindings().watched.clear();
  }
};

// Fails the test binary on whatever was kept.
class CanaryEnvironment final : public ::testing::Environment {
 public:
  // Runs after the last test, so the failures count against the whole run; the test's name is
  // already part of `where`.
  void TearDown() override {
    std::lock_guard lock(TheFindings().mutex);
    for (auto const& hit : TheFindings().kept) ADD_FAILURE() << "canary found in " << hit.where << ": " << hit.text;
  }
};

// Registered when this file is linked, which it is wherever a test connects
// with the canary.
[[maybe_unused]] bool const registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CanaryListener);
  ::testing::AddGlobalTestEnvironment(new CanaryEnvironment);
  // The value only makes the lambda run during static initialisation. GoogleTest takes ownership
  // of both objects.
  return true;
}();

}  // namespace

Canary const& TheCanary() {
  // FindCanary cuts each secret at its second hyphen, so the shape prefix-hex-tail must stay, with
  // ASCII before that hyphen. The tails hold characters of two, three and four UTF-8 bytes, the
  // last being a surrogate pair in UTF-16.
  static Canary const canary{u"user-" + RandomHex(16) + u"-\u0141\u00f8",
                             u"pw-" + RandomHex(16) + u"-\u00df\u20ac\U0001F511"};
  return canary;
}

JSValue CanaryConnectArguments(std::u16string const& server, std::u16string const& suffix) {
  // The suffix goes after the full user name, so the name is still found as a substring.
  return JSValue::Array({JSValue(server), JSValue(TheCanary().userName + suffix), JSValue(TheCanary().password)});
}

void Watch(std::shared_ptr<PromiseCall> call) {
  std::lock_guard lock(TheFindings().mutex);
  TheFindings().watched.push_back(std::move(call));
}

std::shared_ptr<PromiseCall> WatchedCall(RecordingModuleBuilder const& builder, std::u16string_view method,
                                         JSValue const& arguments) {
  auto call = builder.Call(method, arguments);
  // The promise may still be pending here; its arguments are read when the scan runs.
  Watch(call);
  return call;
}

std::vector<CanaryHit> FindCanary(Canary const& canary, std::vector<std::string> const& traceLines,
                                  std::vector<JSValue> const& values) {
  // "user-0123456789abcdef-..." has hyphens at 4 and 21, so the head is its first 21 characters.
  auto head = [](std::u16string const& secret) { return secret.substr(0, secret.find(u'-', secret.find(u'-') + 1)); };
  Needles const user = NeedlesOf("user name", canary.userName, head(canary.userName));
  Needles const password = NeedlesOf("password", canary.password, head(canary.password));
  std::vector<CanaryHit> hits;
  for (auto const& line : traceLines) {
    // The password has no exempt lines, unlike the user name below. A line holding both can give
    // two hits.
    if (Contains(line, password)) hits.push_back({"the stand-in's trace (password)", line});
    if (Contains(line, user) && !NamesCredentialUser(line)) hits.push_back({"the stand-in's trace (user name)", line});
  }
  for (auto const& value : values) ScanValue(value, "a record written to JavaScript", {user, password}, hits);
  return hits;
}

std::vector<CanaryHit> ScanForCanary() {
  std::vector<JSValue> values;
  {
    // The argument lists are copied under the lock and searched after it is released.
    std::lock_guard lock(TheFindings().mutex);
    for (auto const& call : TheFindings().watched) values.push_back(call->Arguments());
  }
  return FindCanary(TheCanary(), StandIn::Trace::Lines(), values);
}

void CanaryCheckpoint() {
  std::vector<CanaryHit> hits = ScanForCanary();
  std::lock_guard lock(TheFindings().mutex);
  for (auto& hit : hits) TheFindings().kept.push_back(std::move(hit));
  // These promises are already scanned; left in place, the listener would report their hits a
  // second time.
  TheFindings().watched.clear();
}

// The trace is left as it is, so a canary planted there is found again at test end unless the
// trace is reset too.
void ForgetCanaryFindings() {
  std::lock_guard lock(TheFindings().mutex);
  TheFindings().watched.clear();
  TheFindings().kept.clear();
}

}  // namespace quorvel::testing
