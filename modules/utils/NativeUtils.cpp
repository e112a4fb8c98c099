#include "modules/utils/NativeUtils.h"

#include "platform/datatransfer/Clipboard.h"
#include "platform/datatransfer/DataPackage.h"
#include "platform/deviceinfo/EasClientDeviceInformation.h"
#include "platform/profile/SystemIdentification.h"
#include "platform/storage/DataReader.h"

namespace quorvel {

using Windows::Foundation::String;
using Windows::Foundation::Task;

// The figure is fixed: the host is never contacted.
Task<std::int64_t> NativeUtils::GetPing(String /*host*/) { co_return 1000; }

Task<String> NativeUtils::GetDeviceID() {
  using namespace Windows::System::Profile;
  auto info = SystemIdentification::GetSystemIdForPublisher();
  if (info->Source() == SystemIdentificationSource::None) co_return String(u"");
  // The reader's default byte order is big-endian, so the text spells the
  // identifier's first sixteen bytes in stored order.
  auto reader = Windows::Storage::Streams::DataReader::FromBuffer(info->Id());
  co_return reader->ReadGuid().ToString();
}

Task<String> NativeUtils::GetDeviceName() {
  auto device = std::make_shared<Windows::Security::ExchangeActiveSyncProvisioning::EasClientDeviceInformation>();
  co_return device->FriendlyName();
}

Task<bool> NativeUtils::SetClipboardString(String text) {
  using namespace Windows::ApplicationModel::DataTransfer;
  auto package = std::make_shared<DataPackage>();
  package->SetText(text);
  Clipboard::SetContent(package);
  co_return true;
}

}  // namespace quorvel
