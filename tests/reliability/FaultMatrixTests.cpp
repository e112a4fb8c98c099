// The fault matrix: every platform call that a JavaScript method of either
// module makes, failed in every way the platform can fail it: an error with a
// chosen HRESULT and message, raised at the call or ending the operation at
// once or from another thread, and for the calls that answer a status, each
// status from Ok to one beyond the last. Each case checks one settlement, the
// error record of a rejection, what the module kept (seen through "getStatus"
// and the platform's record) and that the next call on the same module works.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/datatransfer/ClipboardService.h"
#include "platform/deviceinfo/DeviceInformationService.h"
#include "platform/launcher/LauncherService.h"
#include "platform/networking/NetworkService.h"
#include "platform/profile/SystemIdentificationService.h"
#include "platform/storage/DataReaderService.h"
#include "platform/vpn/VpnService.h"
#include "tests/reliability/StandIns.h"
#include "tests/support/Canary.h"

using namespace reliability;
using StandIn::Pending;
using StandIn::Reply;
using Windows::Foundation::String;
using Windows::Networking::Vpn::VpnCall;
using Windows::Networking::Vpn::VpnCallKind;
using Windows::Networking::Vpn::VpnManagementConnectionStatus;
using Windows::Networking::Vpn::VpnService;
using Status = Windows::Networking::Vpn::VpnManagementErrorStatus;

namespace {

// The status faults run from 0 to this value inclusive, so the last one has no enumerator and
// tests how an unknown status is treated.
constexpr int kBeyondLastStatus = 19;  // InvalidIP is 18

// One way for a platform call to fail. `code` and `message` count only for the two error kinds and
// `status` only for the status kind. `otherThread` has no effect on a raise, which happens on the
// caller's thread.
struct Fault {
  enum class Kind { Raise, Error, Status } kind;
  bool otherThread = false;
  std::int32_t code = 0;
  std::u16string message;
  int status = 0;

  bool IsError() const { return kind != Kind::Status; }
  // What the call came to: the status answered, or -1 for an error.
  int Outcome() const { return IsError() ? -1 : status; }
  // Becomes part of the googletest name, which must be unique and made of letters, digits and
  // underscores. The code is printed unsigned to avoid a minus sign: 0x80070005 gives
  // "RaisedAtTheCall2147942405", and code 5 gives "Error5FromAnotherThread".
  std::string Name() const {
    std::string when = otherThread ? "FromAnotherThread" : "AtOnce";
    switch (kind) {
      case Kind::Raise: return "RaisedAtTheCall" + std::to_string(static_cast<std::uint32_t>(code));
      case Kind::Error: return "Error" + std::to_string(static_cast<std::uint32_t>(code)) + when;
      default: return "Status" + std::to_string(status) + when;
    }
  }
};

std::vector<Fault> ErrorFaults() {
  using Kind = Fault::Kind;
  // The casts are needed because these HRESULTs do not fit a positive 32-bit integer. The five
  // cover a raise, an ordinary error, a zero code with an empty message, an error from another
  // thread, and a positive code whose message goes beyond ASCII and includes a surrogate pair.
  return {{Kind::Raise, false, static_cast<std::int32_t>(0x80070005), u"refused at the call"},
          {Kind::Error, false, static_cast<std::int32_t>(0x800704C9), u"refused at once"},
          {Kind::Error, false, 0, u""},  // the record's defaults stand in
          {Kind::Error, true, static_cast<std::int32_t>(0x80004005), u"refused from another thread"},
          {Kind::Error, true, 5, u"\u043e\u0448\u0438\u0431\u043a\u0430 \u2713 \U0001F6AB"}};
}

// Each status comes twice, at once and from another thread: 2 times 20, so 40 faults.
std::vector<Fault> StatusFaults() {
  std::vector<Fault> faults;
  for (bool otherThread : {false, true})
    for (int status = 0; status <= kBeyondLastStatus; ++status)
      faults.push_back({Fault::Kind::Status, otherThread, 0, u"", status});
  return faults;
}

// Threads that complete a faulted call from elsewhere; joined after each case.
struct Elsewhere {
  std::vector<std::thread> threads;
  // A `std::thread` destroyed while still joinable ends the process, so every thread is joined
  // here. After that no completion of the faulted call is still running on these threads.
  ~Elsewhere() {
    for (auto& thread : threads) thread.join();
  }
};

// The reply that carries `fault` for a call answering T; `status` makes the
// T of a status fault.
template <class T>
Reply<T> FaultReply(Fault const& fault, Elsewhere& elsewhere, std::function<T(int)> const& status) {
  // A raise throws at the call itself, while an error or a status ends the operation that the call
  // returned. The last two can be put off with `Later`, which hands over a `Pending` to be
  // finished from a new thread.
  switch (fault.kind) {
    case Fault::Kind::Raise: return Reply<T>::Raise(fault.code, fault.message);
    case Fault::Kind::Error:
      if (!fault.otherThread) return Reply<T>::Error(fault.code, fault.message);
      // `elsewhere` is captured by reference and must still be alive when the platform call is
      // made. The fault is copied into the thread, which may run on after this function has
      // returned.
      return Reply<T>::Later([&elsewhere, fault](Pending<T> pending) {
        elsewhere.threads.emplace_back([pending, fault]() mutable { pending.Fail(fault.code, fault.message); });
      });
    default: {
      // Needs a non-empty `status`: calling an empty `std::function` throws. Status faults
      // therefore go only to rows with `Reach::Statuses`, whose arms pass `kAsStatus`.
      T const value = status(fault.status);
      if (!fault.otherThread) return Reply<T>(value);
      return Reply<T>::Later([&elsewhere, value](Pending<T> pending) {
        elsewhere.threads.emplace_back([pending, value]() mutable { pending.Complete(value); });
      });
    }
  }
}

// Faults call number `number` of `script`; every other call gets the service's own answer.
template <class T, class Call>
void FaultCall(StandIn::Script<T, Call>& script, int number, Fault const& fault, Elsewhere& elsewhere,
               std::function<T(int)> status = nullptr) {
  // The script stays armed after the case's faulted call, but only the call with the chosen number
  // touches `elsewhere`. With number 1, the second call gets the default reply, so the later "next
  // call" runs unfaulted even though `elsewhere` is gone by then.
  script.OnCall([=, &elsewhere](Call const& call) {
    return call.number == number ? FaultReply<T>(fault, elsewhere, status) : Reply<T>();
  });
}

// The cast accepts numbers without an enumerator too, which is how status 19 gets through.
std::function<Status(int)> const kAsStatus = [](int status) { return static_cast<Status>(status); };

// `Statuses` takes the 5 error faults and the 40 status faults, `Async` the 5 errors, and `AtOnce`
// the 3 errors that need no other thread, since a call that returns its answer directly cannot be
// finished later.
enum class Reach { Statuses, Async, AtOnce };  // which faults a call can take
// The state that the platform is put in before the module is made. Both Brenvo setups store that
// profile, and the second also marks it connected.
enum class Setup { Nothing, Brenvo, ConnectedBrenvo, Device };

// One platform call under one JavaScript method, with everything expected after it fails. `arm`
// plants the fault, and the functions below it turn the outcome into expectations, so a single row
// serves all its faults.
struct Row {
  char const* name;
  bool vpn;
  char const* method;
  Reach reach;
  Setup setup;
  std::function<void(Fault const&, Elsewhere&)> arm;
  // By the outcome of the faulted call (its status, or -1 for an error):
  std::function<JSValue(int)> resolves;     // what a status resolves the promise with
  // This and the other VPN expectations stay unset in the utility module's rows, so they may be
  // called only when `vpn` is true.
  std::function<JSValue(int)> statusAfter;  // what "getStatus" then answers (VPN)
  std::function<int(int)> attemptsAfter;    // connect attempts made by then (VPN)
  int lookupsAfter;                         // profile list queries by then (VPN)
  std::function<JSValue(int)> next;         // what the same call answers next time
};

// Used for the faulted call and for the one after it, so both ask for the same thing. Methods not
// named here get an empty array.
JSValue Arguments(Row const& row) {
  std::string const method = row.method;
  if (method == "connect") return CanaryConnectArguments(u"vpn.example.net");
  if (method == "setClipboardString") return JSValue::Array({JSValue(u"copied text")});
  return JSValue::Array({});
}

// The two answers of "getStatus" that most rows end in: no connection, and a connected profile
// with its online time.
JSValue const kDisconnected = StatusValue(0, -1);
JSValue const kConnected = StatusValue(2, kOnlineMilliseconds);
// For an expectation that does not depend on how the call failed.
auto Always(JSValue const& value) {
  return [value](int) { return value; };
}
// Only status 0 selects `ok`. Every other status, the unknown 19 and the -1 of an error all select
// `otherwise`.
auto OkIs(JSValue const& ok, JSValue const& otherwise) {
  return [=](int outcome) { return outcome == 0 ? ok : otherwise; };
}
auto const kNone = [](int) { return 0; };
// The service's own answers to the device calls: a GUID text of 36
// characters, and a name, which is this machine's own.
JSValue const kAnyGuid = JSValue(u"(a GUID text)");
// Markers and not expected texts: `ExpectAnswer` recognises them by equality and then checks the
// type, and for the GUID the length. The two must stay different from each other and from any real
// answer.
JSValue const kAnyName = JSValue(u"(a name)");

VpnService& Vpn() { return VpnService::Instance(); }

// Connect calls: the agent, the list, the submission, an attempt, the
// settings page before attempt 11.
std::vector<Row> VpnRows() {
  using Lists = Windows::Networking::Vpn::VpnProfileList;
  // Shared by the rows of all four VPN methods. The failure comes before any profile list is asked
  // for, so the "getStatus" that follows makes the first query and `lookupsAfter` is 1.
  auto agent = [](Fault const& fault, Elsewhere& elsewhere) {
    FaultCall<std::monostate, VpnCall>(Vpn().CreateAgent, 1, fault, elsewhere);
  };
  // A failed query leaves the module with no profile, so "getStatus" has to ask again. That is why
  // the rows using this arm expect 2 lookups.
  auto lookup = [](Fault const& fault, Elsewhere& elsewhere) {
    FaultCall<Lists, VpnCall>(Vpn().GetProfiles, 1, fault, elsewhere);
  };
  // Fills `resolves` in rows that get error faults only. Their promise is rejected, so this value
  // is never compared.
  auto none = [](int) { return JSValue(); };
  return {
      {"ConnectCreatingTheAgent", true, "connect", Reach::AtOnce, Setup::Brenvo, agent, none, Always(kDisconnected),
       kNone, 1, Always(JSValue(true))},
      {"ConnectListingProfiles", true, "connect", Reach::Async, Setup::Brenvo, lookup, none, Always(kDisconnected),
       kNone, 2, Always(JSValue(true))},
      // A new profile stays held whatever the submission came to, and the
      // next connect updates it, which the platform, without it, refuses.
      {"ConnectAddingTheProfile", true, "connect", Reach::Statuses, Setup::Nothing,
       [](Fault const& fault, Elsewhere& elsewhere) {
         // Nothing is stored beforehand, so connecting has to add the profile. Only Ok goes on to
         // a connect attempt: status 0 gives one attempt and a connection, status 7 gives none and
         // resolves with false.
         FaultCall<Status, VpnCall>(Vpn().AddProfile, 1, fault, elsewhere, kAsStatus);
       },
       OkIs(JSValue(true), JSValue(false)), OkIs(kConnected, kDisconnected),
       [](int outcome) { return outcome == 0 ? 1 : 0; }, 1, Always(JSValue(false))},
      // A connected profile answers every later attempt AlreadyConnected.
      {"ConnectUpdatingTheProfile", true, "connect", Reach::Statuses, Setup::Brenvo,
       [](Fault const& fault, Elsewhere& elsewhere) {
         // The stored profile is updated, not added. After Ok it is connected, so the next connect
         // resolves with false. After a refusal it is still disconnected, and the next connect,
         // whose update is unfaulted, resolves with true.
         FaultCall<Status, VpnCall>(Vpn().UpdateProfile, 1, fault, elsewhere, kAsStatus);
       },
       OkIs(JSValue(true), JSValue(false)), OkIs(kConnected, kDisconnected),
       [](int outcome) { return outcome == 0 ? 1 : 0; }, 1, OkIs(JSValue(false), JSValue(true))},
      // A refused first attempt is followed by a second, which the platform
      // answers Ok; an error leaves the loop marked running at attempt 1.
      {"ConnectFirstAttempt", true, "connect", Reach::Statuses, Setup::Brenvo,
       [](Fault const& fault, Elsewhere& elsewhere) {
         // With status 18 the first attempt is refused and the second gets the service's own
         // answer: two attempts, connected, and false for the next connect. With an error only one
         // attempt is made, and the next connect resolves with true.
         FaultCall<Status, VpnCall>(Vpn().Connect, 1, fault, elsewhere, kAsStatus);
       },
       Always(JSValue(true)), [](int outcome) { return outcome == -1 ? StatusValue(1, 1) : kConnected; },
       [](int outcome) { return outcome > 0 ? 2 : 1; }, 1, [](int outcome) { return JSValue(outcome == -1); }},
      {"ConnectOpeningTheSettingsPage", true, "connect", Reach::Async, Setup::Brenvo,
       [](Fault const& fault, Elsewhere& elsewhere) {
         // Refuses attempts 1 to 10 so that the loop gets as far as the settings page. The page's
         // failure ends the call before attempt 11 is made: the platform has counted 10 attempts
         // while the status already says 11.
         Vpn().Connect.OnCall([](VpnCall const& call) {
           return call.number <= 10 ? Reply<Status>(Status::ServerConnection) : Reply<Status>();
         });
         FaultCall<bool, Windows::System::LaunchCall>(Windows::System::LauncherService::Instance().LaunchUri, 1, fault,
                                                      elsewhere);
       },
       none, Always(StatusValue(1, 11)), [](int) { return 10; }, 1, Always(JSValue(true))},
      {"DisconnectCreatingTheAgent", true, "disconnect", Reach::AtOnce, Setup::Brenvo, agent, none,
       Always(kDisconnected), kNone, 1, Always(JSValue(true))},
      {"DisconnectListingProfiles", true, "disconnect", Reach::Async, Setup::Brenvo, lookup, none,
       Always(kDisconnected), kNone, 2, Always(JSValue(true))},
      {"Disconnecting", true, "disconnect", Reach::Statuses, Setup::Brenvo,
       [](Fault const& fault, Elsewhere& elsewhere) {
         // The profile is stored but not connected, so the status afterwards is the same for every
         // outcome and only the promise's value tells Ok from a refusal.
         FaultCall<Status, VpnCall>(Vpn().Disconnect, 1, fault, elsewhere, kAsStatus);
       },
       OkIs(JSValue(true), JSValue(false)), Always(kDisconnected), kNone, 1, Always(JSValue(true))},
      {"RemoveCreatingTheAgent", true, "remove", Reach::AtOnce, Setup::Brenvo, agent, none, Always(kDisconnected),
       kNone, 1, Always(JSValue(true))},
      {"RemoveListingProfiles", true, "remove", Reach::Async, Setup::Brenvo, lookup, none, Always(kDisconnected), kNone,
       2, Always(JSValue(true))},
      // After a deletion the module still holds the deleted profile's object.
      {"Removing", true, "remove", Reach::Statuses, Setup::Brenvo,
       [](Fault const& fault, Elsewhere& elsewhere) {
         // Since the profile's object is kept, "getStatus" needs no second query even after Ok.
         // The next removal then resolves with false, as the platform no longer has the profile,
         // while after a refusal or an error it succeeds.
         FaultCall<Status, VpnCall>(Vpn().DeleteProfile, 1, fault, elsewhere, kAsStatus);
       },
       OkIs(JSValue(true), JSValue(false)), Always(kDisconnected), kNone, 1, OkIs(JSValue(false), JSValue(true))},
      {"StatusCreatingTheAgent", true, "getStatus", Reach::AtOnce, Setup::Brenvo, agent, none, Always(kDisconnected),
       kNone, 1, Always(kDisconnected)},
      {"StatusListingProfiles", true, "getStatus", Reach::Async, Setup::Brenvo, lookup, none, Always(kDisconnected),
       kNone, 2, Always(kDisconnected)},
      {"StatusReadingTheConnectionStatus", true, "getStatus", Reach::AtOnce, Setup::Brenvo,
       [](Fault const& fault, Elsewhere& elsewhere) {
         // Faults "getStatus" itself. The status asked for afterwards makes the second read, which
         // is answered normally, and one lookup shows that the failed read did not cost the module
         // its profile.
         FaultCall<VpnManagementConnectionStatus, VpnCall>(Vpn().ConnectionStatus, 1, fault, elsewhere);
       },
       none, Always(kDisconnected), kNone, 1, Always(kDisconnected)},
      {"StatusFindingTheInternetConnection", true, "getStatus", Reach::AtOnce, Setup::ConnectedBrenvo,
       [](Fault const& fault, Elsewhere& elsewhere) {
         // This row and the next two start from a connected profile, so the statuses asked for
         // after the fault must again give the full online time. A failure while working out that
         // time may not leave a changed state behind.
         FaultCall<std::shared_ptr<Windows::Networking::Connectivity::ConnectionProfile>,
                   Windows::Networking::Connectivity::NetworkCall>(
             Windows::Networking::Connectivity::NetworkService::Instance().InternetConnectionProfile, 1, fault,
             elsewhere);
       },
       none, Always(kConnected), kNone, 1, Always(kConnected)},
      {"StatusListingConnectivityIntervals", true, "getStatus", Reach::Async, Setup::ConnectedBrenvo,
       [](Fault const& fault, Elsewhere& elsewhere) {
         // The only one of the three online time calls that is asynchronous, so it also takes the
         // errors that arrive from another thread.
         FaultCall<Windows::Networking::Connectivity::ConnectivityIntervalList,
                   Windows::Networking::Connectivity::NetworkCall>(
             Windows::Networking::Connectivity::NetworkService::Instance().ConnectivityIntervals, 1, fault, elsewhere);
       },
       none, Always(kConnected), kNone, 1, Always(kConnected)},
      {"StatusReadingAnIntervalsStart", true, "getStatus", Reach::AtOnce, Setup::ConnectedBrenvo,
       [](Fault const& fault, Elsewhere& elsewhere) {
         // Fails the reading of a single interval after the list itself has arrived, and the whole
         // "getStatus" call is still expected to be rejected.
         FaultCall<Windows::Foundation::DateTime, Windows::Networking::Connectivity::NetworkCall>(
             Windows::Networking::Connectivity::NetworkService::Instance().StartTime, 1, fault, elsewhere);
       },
       none, Always(kConnected), kNone, 1, Always(kConnected)},
  };
}

// The utility module's calls all answer at once.
std::vector<Row> UtilsRows() {
  using namespace Windows::System::Profile;
  using namespace Windows::Storage::Streams;
  using namespace Windows::Security::ExchangeActiveSyncProvisioning;
  using namespace Windows::ApplicationModel::DataTransfer;
  // Fills in what all utility rows share. The three null functions are never called: these rows
  // have `vpn` false and get no status faults, so the test does not reach the code that uses them.
  auto row = [](char const* name, char const* method, std::function<void(Fault const&, Elsewhere&)> arm,
                JSValue const& next) {
    return Row{name,    false,   method, Reach::AtOnce, Setup::Device, std::move(arm), nullptr,
               nullptr, nullptr, 0,      Always(next)};
  };
  // The arms run long after this function has returned. They may capture these names by reference
  // because each is bound to a service's `Instance()` and not to a local object.
  auto& identity = SystemIdentificationService::Instance();
  auto& reader = DataReaderService::Instance();
  auto& device = DeviceInformationService::Instance();
  auto& clipboard = ClipboardService::Instance();
  return {
      row(
          "DeviceIdAskingForTheIdentification", "getDeviceID",
          [&](Fault const& f, Elsewhere& e) {
            // First of five rows that fail "getDeviceID" at one step each: the identification, its
            // source, its id, the reader and the GUID. The other steps keep the service's own
            // answers, so a rejection can only come from the armed one.
            FaultCall<SystemIdentificationAnswer, SystemIdentificationCall>(identity.GetSystemIdForPublisher, 1, f, e);
          },
          kAnyGuid),
      row(
          "DeviceIdReadingTheSource", "getDeviceID",
          [&](Fault const& f, Elsewhere& e) {
            FaultCall<SystemIdentificationSource, SystemIdentificationCall>(identity.Source, 1, f, e);
          },
          kAnyGuid),
      row(
          "DeviceIdReadingTheId", "getDeviceID",
          [&](Fault const& f, Elsewhere& e) {
            FaultCall<std::shared_ptr<IBuffer>, SystemIdentificationCall>(identity.Id, 1, f, e);
          },
          kAnyGuid),
      row(
          "DeviceIdMakingTheReader", "getDeviceID",
          [&](Fault const& f, Elsewhere& e) { FaultCall<std::monostate, DataReaderCall>(reader.FromBuffer, 1, f, e); },
          kAnyGuid),
      row(
          "DeviceIdReadingTheGuid", "getDeviceID",
          [&](Fault const& f, Elsewhere& e) { FaultCall<Guid, DataReaderCall>(reader.ReadGuid, 1, f, e); }, kAnyGuid),
      row(
          "DeviceNameCreatingTheInformation", "getDeviceName",
          [&](Fault const& f, Elsewhere& e) {
            // "getDeviceName" has two steps that can fail, creating the information object and
            // reading the name from it. The row after this one takes the second.
            FaultCall<std::monostate, DeviceInformationCall>(device.Create, 1, f, e);
          },
          kAnyName),
      row(
          "DeviceNameReadingTheFriendlyName", "getDeviceName",
          [&](Fault const& f, Elsewhere& e) { FaultCall<String, DeviceInformationCall>(device.FriendlyName, 1, f, e); },
          kAnyName),
      row(
          "ClipboardCreatingThePackage", "setClipboardString",
          [&](Fault const& f, Elsewhere& e) {
            // The clipboard rows fail creating the package, setting its text and setting the
            // content. Whichever step fails, the test expects the clipboard's text to be null
            // afterwards.
            FaultCall<std::monostate, ClipboardCall>(clipboard.CreatePackage, 1, f, e);
          },
          JSValue(true)),
      row(
          "ClipboardSettingTheText", "setClipboardString",
          [&](Fault const& f, Elsewhere& e) { FaultCall<std::monostate, ClipboardCall>(clipboard.SetText, 1, f, e); },
          JSValue(true)),
      row(
          "ClipboardSettingTheContent", "setClipboardString",
          [&](Fault const& f, Elsewhere& e) {
            FaultCall<std::monostate, ClipboardCall>(clipboard.SetContent, 1, f, e);
          },
          JSValue(true)),
  };
}

// One test of the matrix. It holds copies of its row and fault, so it does not depend on the lists
// it was built from.
struct Case {
  Row row;
  Fault fault;
};

// Printed by googletest in a failure; without it the output would be the struct's bytes.
void PrintTo(Case const& c, std::ostream* out) { *out << c.row.name << " with " << c.fault.Name(); }

// Crosses every row with the faults its `reach` allows: 45 cases for a row with statuses, 5 for an
// asynchronous one and 3 for one that answers at once. A new row is covered as soon as it is in
// one of the two lists.
std::vector<Case> AllCases() {
  std::vector<Case> cases;
  std::vector<Row> rows = VpnRows();
  for (Row& row : UtilsRows()) rows.push_back(std::move(row));
  for (Row const& row : rows) {
    std::vector<Fault> faults = ErrorFaults();
    if (row.reach == Reach::Statuses)
      for (Fault const& fault : StatusFaults()) faults.push_back(fault);
    // Drops the errors from another thread for calls that answer at once. Status faults need no
    // such filter, as they were added only for `Reach::Statuses`.
    for (Fault const& fault : faults)
      if (row.reach != Reach::AtOnce || !fault.otherThread) cases.push_back({row, fault});
  }
  return cases;
}

class FaultMatrix : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ResetStandIns();
    Row const& row = GetParam().row;
    if (row.setup == Setup::Brenvo || row.setup == Setup::ConnectedBrenvo) Vpn().StoreNative(u"Brenvo");
    if (row.setup == Setup::ConnectedBrenvo)
      Vpn().SetConnectionStatus(u"Brenvo", VpnManagementConnectionStatus::Connected);
    // A fixed machine id gives the device calls something to answer with, so the call after the
    // fault can succeed.
    if (row.setup == Setup::Device)
      Windows::System::Profile::SystemIdentificationService::Instance().SetMachineId(
          "00112233445566778899aabbccddeeff");
    module = row.vpn ? MakeVpnModule() : MakeUtilsModule();
  }
  void TearDown() override { ResetStandIns(); }

  // Calls a method and waits for its promise. A promise that does not settle is only recorded as a
  // failure here and the call is still returned, so the test body checks `IsSettled` itself before
  // it reads the value.
  std::shared_ptr<PromiseCall> Call(std::u16string_view method, JSValue const& arguments = JSValue::Array({})) {
    auto call = quorvel::testing::WatchedCall(module->builder, method, arguments);
    EXPECT_TRUE(call->WaitSettled()) << "\"" << Windows::Foundation::ToUtf8(method) << "\" did not settle";
    return call;
  }

  std::unique_ptr<Module> module;
};

void ExpectAnswer(JSValue const& answer, JSValue const& expected) {
  if (expected == kAnyGuid || expected == kAnyName) {
    // In a helper ASSERT leaves only the helper, which is enough to keep `AsString` from being
    // reached for a value that is no string.
    ASSERT_EQ(answer.Type(), Microsoft::ReactNative::JSValueType::String);
    if (expected == kAnyGuid) {
      EXPECT_EQ(answer.AsString().size(), 36u);
    }
  } else {
    EXPECT_EQ(answer, expected);
  }
}

TEST_P(FaultMatrix, OneSettlementTheErrorRecordTheFieldsLeftAndAWorkingNextCall) {
  Row const& row = GetParam().row;
  Fault const& fault = GetParam().fault;
  // Widens the method name one character at a time, which is right only because the names in the
  // rows are plain ASCII.
  std::u16string const method(row.method, row.method + std::char_traits<char>::length(row.method));
  std::shared_ptr<PromiseCall> faulted;
  {
    // The inner scope joins the completing threads before anything is checked, so a second
    // settlement made by one of them would already be counted below.
    Elsewhere elsewhere;
    row.arm(fault, elsewhere);
    faulted = Call(method, Arguments(row));
  }
  ASSERT_TRUE(faulted->IsSettled());
  EXPECT_EQ(faulted->Settlements(), 1);
  if (fault.IsError()) {
    // Fatal, because the lines that follow take the value apart as an error record.
    ASSERT_TRUE(faulted->IsRejected()) << "resolved with a failure";
    JSValue const record = faulted->Value();
    ASSERT_EQ(record.Type(), Microsoft::ReactNative::JSValueType::Object);
    ASSERT_EQ(record.AsObject().size(), 4u);
    std::string const code = std::to_string(fault.code);
    // The code is expected as signed decimal text: 0x80070005 gives "-2147024891" and 5 gives "5".
    // Zero is replaced by the default text, and so is an empty message on the next line.
    EXPECT_EQ(*record.Find(u"code"), JSValue(fault.code ? std::u16string(code.begin(), code.end()) : u"EUNSPECIFIED"));
    EXPECT_EQ(*record.Find(u"message"), JSValue(fault.message.empty() ? u"Error not specified." : fault.message));
    EXPECT_EQ(*record.Find(u"userInfo"), JSValue());
    EXPECT_EQ(record.Find(u"nativeStackWindows")->Type(), Microsoft::ReactNative::JSValueType::String);
  } else {
    ASSERT_TRUE(faulted->IsResolved());
    // Even a refused call is resolved and not rejected: the status only decides which value the
    // promise gets.
    EXPECT_EQ(faulted->Value(), row.resolves(fault.status));
  }

  int const outcome = fault.Outcome();
  // Nothing of the faulted call is left running: the platform's record
  // stands still while the module is asked where it stands.
  if (row.vpn) {
    // Counted before "getStatus" is called, so these are the attempts of the faulted call alone.
    EXPECT_EQ(Vpn().Log().Count(VpnCallKind::Connect), row.attemptsAfter(outcome));
    auto status = Call(u"getStatus");
    ASSERT_TRUE(status->IsResolved());
    EXPECT_EQ(status->Value(), row.statusAfter(outcome));
    // Counted after "getStatus", whose own query is included. One more query than the faulted call
    // made means that the module had no profile to go on with.
    EXPECT_EQ(Vpn().Log().Count(VpnCallKind::GetProfiles), row.lookupsAfter) << "the profile the module held";
    // A manager whose creation failed is created again by the next call; one that was made is kept.
    bool const agentFailed = std::string(row.name).find("CreatingTheAgent") != std::string::npos;
    // The expectation follows the row's name: a row that fails the agent's creation must have
    // "CreatingTheAgent" in its name, and no other VPN row may. The failed creation and the
    // repeated one make 2.
    EXPECT_EQ(Vpn().Log().Count(VpnCallKind::CreateAgent), agentFailed ? 2 : 1) << "the manager the module held";
  } else if (fault.IsError()) {
    // No fallback: nothing reached the clipboard.
    EXPECT_TRUE(Windows::ApplicationModel::DataTransfer::ClipboardService::Instance().Text().IsNull());
  }

  // The fault is still planted but bound to call number 1, which has been used up, so this call on
  // the same module meets a working platform.
  auto next = Call(method, Arguments(row));
  ASSERT_TRUE(next->IsResolved()) << "the next call failed";
  EXPECT_EQ(next->Settlements(), 1);
  ExpectAnswer(next->Value(), row.next(outcome));
  // Checked again because leftover work of the faulted call could have settled its promise a
  // second time while the next call ran.
  EXPECT_EQ(faulted->Settlements(), 1) << "the faulted call settled again";
}

// Joins the row's name and the fault's, as in "Disconnecting_Status19AtOnce". Row names must be
// unique for the test names to be unique.
INSTANTIATE_TEST_SUITE_P(EveryCallEveryFault, FaultMatrix, ::testing::ValuesIn(AllCases()), [](auto const& test) {
  return std::string(test.param.row.name) + "_" + test.param.fault.Name();
});

}  // namespace
