#include "platform/profile/SystemIdentification.h"

#include <fstream>
#include <string>

#include "platform/profile/Sha256.h"
#include "platform/profile/SystemIdentificationService.h"

namespace Windows::System::Profile {

using Windows::Storage::Streams::IBuffer;

namespace {

std::optional<std::string> ReadMachineIdFile() {
  std::ifstream file("/etc/machine-id");
  std::string line;
  // Fails for a file that cannot be opened or is empty. getline drops the line break itself.
  if (!std::getline(file, line)) return std::nullopt;
  return line;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

const char* Describe(SystemIdentificationCallKind kind) {
  switch (kind) {
    case SystemIdentificationCallKind::GetSystemIdForPublisher: return "SystemIdentification.GetSystemIdForPublisher";
    case SystemIdentificationCallKind::Source: return "SystemIdentificationInfo.Source";
    case SystemIdentificationCallKind::Id: return "SystemIdentificationInfo.Id";
  }
  return "SystemIdentification";
}

}  // namespace

SystemIdentificationSource SystemIdentificationInfo::Source() const {
  auto& service = SystemIdentificationService::Instance();
  return service.Source.AnswerNow(
      service.Record(SystemIdentificationCallKind::Source),
      [this](std::optional<SystemIdentificationSource> chosen) { return chosen.value_or(source_); });
}

std::shared_ptr<IBuffer> SystemIdentificationInfo::Id() const {
  auto& service = SystemIdentificationService::Instance();
  return service.Id.AnswerNow(
      service.Record(SystemIdentificationCallKind::Id),
      [this](std::optional<std::shared_ptr<IBuffer>> const& chosen) { return chosen.value_or(id_); });
}

std::shared_ptr<SystemIdentificationInfo> SystemIdentification::GetSystemIdForPublisher() {
  auto& service = SystemIdentificationService::Instance();
  // OwnAnswer runs only without a scripted choice, so a scripted call does not read the machine
  // id.
  SystemIdentificationAnswer answer = service.GetSystemIdForPublisher.AnswerNow(
      service.Record(SystemIdentificationCallKind::GetSystemIdForPublisher),
      [&](std::optional<SystemIdentificationAnswer> chosen) { return chosen ? *chosen : service.OwnAnswer(); });
  return std::make_shared<SystemIdentificationInfo>(answer.source, std::make_shared<IBuffer>(std::move(answer.id)));
}

std::optional<std::vector<std::uint8_t>> SystemIdentificationService::PublisherScopedId(std::string_view machineId,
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
  Sha256Digest digest = HmacSha256(key, message);
  std::vector<std::uint8_t> id(digest.begin(), digest.begin() + 16);
  // As systemd does, mark the id as a random (version 4, RFC 4122 variant) UUID.
  id[6] = static_cast<std::uint8_t>((id[6] & 0x0F) | 0x40);
  id[8] = static_cast<std::uint8_t>((id[8] & 0x3F) | 0x80);
  return id;
}

SystemIdentificationService& SystemIdentificationService::Instance() {
  static SystemIdentificationService service;
  return service;
}

void SystemIdentificationService::Reset() {
  GetSystemIdForPublisher.Reset();
  Source.Reset();
  Id.Reset();
  log_.Clear();
  std::lock_guard lock(mutex_);
  machineId_.reset();
}

void SystemIdentificationService::SetMachineId(std::optional<std::string> machineId) {
  std::lock_guard lock(mutex_);
  // Fills the outer optional even for nullopt, so "the machine has none" stays distinct from
  // "unset", where OwnAnswer reads the file.
  machineId_.emplace(std::move(machineId));
}

SystemIdentificationCall SystemIdentificationService::Record(SystemIdentificationCallKind kind) {
  return log_.Record({kind}, Describe(kind));
}

SystemIdentificationAnswer SystemIdentificationService::OwnAnswer() const {
  // Copied under the lock so that the file read and the HMAC run without holding mutex_.
  std::optional<std::optional<std::string>> supplied;
  {
    std::lock_guard lock(mutex_);
    supplied = machineId_;
  }
  std::optional<std::string> text = supplied ? *supplied : ReadMachineIdFile();
  auto id = text ? PublisherScopedId(*text, PackagePublisher) : std::nullopt;
  // A missing and a malformed machine id end alike here.
  if (!id) return {SystemIdentificationSource::None, {}};
  return {SystemIdentificationSource::Registry, std::move(*id)};
}

}  // namespace Windows::System::Profile
