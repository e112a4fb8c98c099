#include "platform/profile/SystemIdentification.h"

#include <fstream>
#include <string>

#include "platform/profile/Sha256.h"

namespace Windows::System::Profile {

using Windows::Storage::Streams::IBuffer;

namespace {

std::optional<std::string> ReadMachineIdFile() {
  std::ifstream file("/etc/machine-id");
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  return line;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::shared_ptr<SystemIdentificationInfo> Info(SystemIdentificationSource source, std::vector<std::uint8_t> id) {
  return std::make_shared<SystemIdentificationInfo>(source, std::make_shared<IBuffer>(std::move(id)));
}

}  // namespace

SystemIdentificationSource SystemIdentificationInfo::Source() const {
  SystemIdentificationStandIn::Service().Enter(SystemIdentificationStandIn::Call::Source);
  return source_;
}

std::shared_ptr<IBuffer> SystemIdentificationInfo::Id() const {
  SystemIdentificationStandIn::Service().Enter(SystemIdentificationStandIn::Call::Id);
  return id_;
}

std::shared_ptr<SystemIdentificationInfo> SystemIdentification::GetSystemIdForPublisher() {
  auto& service = SystemIdentificationStandIn::Service();
  service.Enter(SystemIdentificationStandIn::Call::GetSystemIdForPublisher);
  auto [answer, machineId] = service.With(
      [](SystemIdentificationStandIn::State const& state) { return std::pair(state.answer, state.machineId); });
  if (answer) return Info(answer->source, std::move(answer->id));

  std::optional<std::string> text = machineId ? *machineId : ReadMachineIdFile();
  auto id = text ? SystemIdentificationStandIn::PublisherScopedId(*text, SystemIdentificationStandIn::PackagePublisher)
                 : std::nullopt;
  if (!id) return Info(SystemIdentificationSource::None, {});
  return Info(SystemIdentificationSource::Registry, std::move(*id));
}

std::optional<std::vector<std::uint8_t>> SystemIdentificationStandIn::PublisherScopedId(std::string_view machineId,
                                                                                        std::string_view publisher) {
  if (!machineId.empty() && machineId.back() == '\n') machineId.remove_suffix(1);
  if (machineId.size() != 32) return std::nullopt;
  std::vector<std::uint8_t> key(16);
  for (std::size_t i = 0; i < key.size(); ++i) {
    int high = HexDigit(machineId[2 * i]), low = HexDigit(machineId[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    key[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  std::vector<std::uint8_t> message(publisher.begin(), publisher.end());
  StandIn::Sha256Digest digest = StandIn::HmacSha256(key, message);
  std::vector<std::uint8_t> id(digest.begin(), digest.begin() + 16);
  // As systemd does, mark the id as a random (version 4, RFC 4122 variant) UUID.
  id[6] = static_cast<std::uint8_t>((id[6] & 0x0F) | 0x40);
  id[8] = static_cast<std::uint8_t>((id[8] & 0x3F) | 0x80);
  return id;
}

void SystemIdentificationStandIn::SetAnswer(SystemIdentificationSource source, std::vector<std::uint8_t> id) {
  Service().With([&](State& state) { state.answer = Answer{source, std::move(id)}; });
}

void SystemIdentificationStandIn::SetMachineId(std::optional<std::string> machineId) {
  Service().With([&](State& state) { state.machineId.emplace(std::move(machineId)); });
}

void SystemIdentificationStandIn::FailAt(Call call, std::int32_t code, Windows::Foundation::String message) {
  Service().FailAt(call, code, std::move(message));
}

std::vector<SystemIdentificationStandIn::Call> SystemIdentificationStandIn::Calls() { return Service().Calls(); }

void SystemIdentificationStandIn::Reset() { Service().Reset(); }

StandIn::Service<SystemIdentificationStandIn::Call, SystemIdentificationStandIn::State>&
SystemIdentificationStandIn::Service() {
  static StandIn::Service<Call, State> service;
  return service;
}

}  // namespace Windows::System::Profile
