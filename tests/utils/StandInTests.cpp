// The device stand-ins' own defaults: the hash behind the identifier, the
// publisher-scoped derivation from the machine id, the reader's byte order
// and the host name as the friendly name; and the call log they all keep.
#include <unistd.h>

#include <chrono>
#include <climits>
#include <string_view>
#include <thread>

#include "platform/profile/Sha256.h"
#include "platform/standin/CallLog.h"
#include "tests/utils/UtilsFixture.h"

using namespace Microsoft::ReactNative;
using namespace Windows::System::Profile;
using namespace utils_test;
using Windows::Foundation::String;
using Windows::Storage::Streams::ByteOrder;
using Windows::Storage::Streams::DataReader;
using Windows::Storage::Streams::IBuffer;

namespace {

// Copies the characters as bytes without a terminating zero, so "abc" gives three bytes.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string Hex(std::span<std::uint8_t const> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  // The high half of the byte comes first, and a leading zero is kept: 0x0A gives "0a". Every byte
  // thus yields two digits.
  for (std::uint8_t b : bytes) (text += kDigits[b >> 4]) += kDigits[b & 0xF];
  return text;
}

// 32 hexadecimal digits, that is 16 bytes. The tests below add a newline to it, or use variants
// that are a digit short or end in a wrong letter.
constexpr std::string_view kMachineId = "0123456789abcdeffedcba9876543210";

enum class Kind { A, B };
// The record type for the log tests: Record fills in number, while passed is a payload that tells
// two calls of one kind apart. Inside the TEST_F bodies further down, Call(...) still means the
// fixture's method, because class scope is searched first.
struct Call {
  Kind kind;
  int number = 0;
  int passed = 0;
};

}  // namespace

TEST(CallLog, NumbersEachKindApartKeepsTheOrderAndStartsAgainWhenCleared) {
  StandIn::CallLog<Call> log;
  EXPECT_EQ(log.Record({Kind::A, 0, 1}, "a").number, 1);
  EXPECT_EQ(log.Record({Kind::B, 0, 2}, "b").number, 1);
  // This is the third call overall but the second of kind A, hence number 2.
  EXPECT_EQ(log.Record({Kind::A, 0, 3}, "a").number, 2);
  EXPECT_EQ(log.Kinds(), (std::vector{Kind::A, Kind::B, Kind::A}));
  EXPECT_EQ(log.Size(), 3u);
  EXPECT_EQ(log.Count(Kind::A), 2);
  auto as = log.Calls(Kind::A);
  // Fatal, because as[1] is read next.
  ASSERT_EQ(as.size(), 2u);
  EXPECT_EQ(as[1].passed, 3);
  EXPECT_EQ(as[1].number, 2);
  log.Clear();
  EXPECT_EQ(log.Count(Kind::A), 0);
  EXPECT_TRUE(log.Calls().empty());
  EXPECT_EQ(log.Record({Kind::A}, "a").number, 1);
}

TEST(CallLog, WaitsForTheNthCallOfItsKind) {
  StandIn::CallLog<Call> log;
  log.Record({Kind::A}, "a");
  // The call is already in the log, so even a zero timeout succeeds.
  EXPECT_TRUE(log.WaitFor(Kind::A, 1, std::chrono::milliseconds(0)));
  // Only one A has been recorded, so this wait has to run out; the short timeout keeps the test
  // quick.
  EXPECT_FALSE(log.WaitFor(Kind::A, 2, std::chrono::milliseconds(10)));
  EXPECT_FALSE(log.WaitFor(Kind::B, 1, std::chrono::milliseconds(10))) << "a call of another kind is not it";
  // The thread may record before or after the wait below begins. Either order works, since the
  // wait asks for a count of calls and not for a new event.
  std::thread caller([&] {
    log.Record({Kind::B}, "b");
    log.Record({Kind::A}, "a");
  });
  EXPECT_TRUE(log.WaitFor(Kind::A, 2));
  // The thread uses the log by reference, and destroying a thread that was not joined would end
  // the process.
  caller.join();
}

TEST(Sha256, KnownDigests) {
  // Empty input still produces one block, made of padding and the length alone.
  EXPECT_EQ(Hex(Sha256(Bytes(""))), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Hex(Sha256(Bytes("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the length no longer fits in the first block.
  EXPECT_EQ(Hex(Sha256(Bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // 1000 bytes are fifteen full blocks of 64 and a rest of 40, which exercises the carrying of
  // state from block to block.
  EXPECT_EQ(Hex(Sha256(std::vector<std::uint8_t>(1000, 'a'))),
            "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}

TEST(Sha256, KnownHmacs) {
  // This four-byte key is shorter than a block, so HMAC fills it up with zeros; the next case
  // covers the opposite end.
  EXPECT_EQ(Hex(HmacSha256(Bytes("Jefe"), Bytes("what do ya want for nothing?"))),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // A key longer than a block is hashed first.
  EXPECT_EQ(Hex(HmacSha256(std::vector<std::uint8_t>(131, 0xAA),
                           Bytes("Test Using Larger Than Block-Size Key - Hash Key First"))),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(PublisherScopedId, TwoPublishersSeeTwoIdsAndNeitherSeesTheMachineId) {
  auto ours = SystemIdentificationService::PublisherScopedId(kMachineId, "CN=quorvel");
  auto theirs = SystemIdentificationService::PublisherScopedId(kMachineId, "CN=someone else");
  // Both results are optionals and are dereferenced below, so a missing one must stop the test
  // here.
  ASSERT_TRUE(ours && theirs);
  // The first half of HMAC-SHA-256(key: the machine id's 16 bytes, message: the publisher).
  EXPECT_EQ(Hex(*ours), "bac52dff42254a9388ee390a2fa383a9");
  EXPECT_NE(*ours, *theirs);
  EXPECT_NE(Hex(*ours), kMachineId);
  // A newline at the end of the machine id must not change the derived identifier.
  EXPECT_EQ(SystemIdentificationService::PublisherScopedId(std::string(kMachineId) + "\n", "CN=quorvel"), ours);
  // A random (version 4) UUID of the RFC 4122 variant, as systemd makes them.
  EXPECT_EQ((*ours)[6] >> 4, 4);
  // In the digest above, byte 6 is 0x4a, whose high half is 4, and byte 8 is 0x88, whose top two
  // bits are 10, or 2.
  EXPECT_EQ((*ours)[8] >> 6, 2);
}

TEST(PublisherScopedId, MalformedMachineIdGivesNone) {
  // In turn: nothing, a word, 31 digits, and 32 characters of which the last is no hexadecimal
  // digit.
  for (std::string_view machineId :
       {"", "uninitialized", "0123456789abcdeffedcba987654321", "0123456789abcdeffedcba987654321g"})
    EXPECT_FALSE(SystemIdentificationService::PublisherScopedId(machineId, "CN=quorvel")) << machineId;
}

using DefaultStandIns = UtilsTest;

TEST_F(DefaultStandIns, DeviceIdIsDerivedFromTheMachineIdForThisPackage) {
  SystemIdentificationService::Instance().SetMachineId(std::string(kMachineId) + "\n");
  auto info = SystemIdentification::GetSystemIdForPublisher();
  EXPECT_EQ(info->Source(), SystemIdentificationSource::Registry);
  auto expected =
      SystemIdentificationService::PublisherScopedId(kMachineId, SystemIdentificationService::PackagePublisher);
  // The expected value is an optional, and an empty one would compare unequal to the bytes.
  EXPECT_EQ(info->Id()->Bytes(), expected);

  auto call = Call(u"getDeviceID");
  ASSERT_TRUE(call->IsResolved());
  std::string text = Windows::Foundation::ToUtf8(call->Value().AsString());
  // Without its hyphens the GUID text is 32 digits in stored byte order, which can be compared
  // directly with Hex.
  std::erase(text, '-');
  EXPECT_EQ(text, Hex(*expected));
}

TEST_F(DefaultStandIns, MachineWithoutIdHasNoSource) {
  // No machine id at all leads to the None source, and the module then resolves with the empty
  // string.
  SystemIdentificationService::Instance().SetMachineId(std::nullopt);
  EXPECT_EQ(SystemIdentification::GetSystemIdForPublisher()->Source(), SystemIdentificationSource::None);
  EXPECT_EQ(Call(u"getDeviceID")->Value(), JSValue(u""));
}

TEST_F(DefaultStandIns, FriendlyNameIsTheHostName) {
  // The array is zero-filled and gethostname is told one byte less than its size, so the text
  // stays terminated even if the call cuts the name short without adding a zero.
  char host[HOST_NAME_MAX + 1] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  EXPECT_EQ(Call(u"getDeviceName")->Value(), JSValue(Windows::Foundation::ToUtf16(host)));
}

TEST(DataReader, ReadsBigEndianUnlessToldOtherwise) {
  // 32 bytes hold two GUIDs; the second read goes on at byte 16, which is 0xB0.
  auto buffer = std::make_shared<IBuffer>(AscendingFromA0(32));
  auto reader = DataReader::FromBuffer(buffer);
  EXPECT_EQ(reader->ByteOrder(), ByteOrder::BigEndian);
  EXPECT_EQ(reader->ReadGuid().ToString(), String(kA0ToAF));
  // The new order applies to the reads after it. It reverses only the first three fields, so
  // b0b1b2b3 becomes b3b2b1b0, while the last eight bytes keep their order.
  reader->ByteOrder(ByteOrder::LittleEndian);
  EXPECT_EQ(reader->ReadGuid().ToString(), String(u"b3b2b1b0-b5b4-b7b6-b8b9-babbbcbdbebf"));
}
