/*
 * Plays the JavaScript caller of a benchmarked method, feeding it arguments and counting how its
 * calls settle. A CallSite finds its delegate once, at construction, and each Call runs it with a
 * fresh reader over the same arguments. The getters read the item that GetNextArrayItem last
 * stepped to.
 */
#include "bench/BenchHost.h"

#include <stdexcept>
#include <string>

#include "platform/foundation/String.h"

namespace quorvel::bench {

using Microsoft::ReactNative::JSValueType;

// Before the first step this is the type of the whole list, afterwards that of the current item.
JSValueType ArgumentReader::ValueType() const { return item_ ? item_->Type() : arguments_.Type(); }

bool ArgumentReader::GetNextArrayItem() {
  if (arguments_.Type() != JSValueType::Array) return false;
  auto const& items = arguments_.AsArray();
  if (next_ >= items.size()) return false;
  item_ = &items[next_++];
  return true;
}

Windows::Foundation::String ArgumentReader::GetString() const {
  if (item_ && item_->Type() == JSValueType::String) return Windows::Foundation::String(item_->AsString());
  return Windows::Foundation::String(std::u16string_view());
}

bool ArgumentReader::GetBoolean() const { return item_ && item_->Type() == JSValueType::Boolean && item_->AsBoolean(); }

std::int64_t ArgumentReader::GetInt64() const {
  return item_ && item_->Type() == JSValueType::Int64 ? item_->AsInt64() : 0;
}

// No conversion between number types: an Int64 item of 7 reads as 0 here.
double ArgumentReader::GetDouble() const {
  return item_ && item_->Type() == JSValueType::Double ? item_->AsDouble() : 0;
}

namespace {
// A plain store, not an increment: only the settling thread writes a counter.
void Bump(std::atomic<std::int64_t>& counter) {
  counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}
}  // namespace

CallSite::CallSite(Microsoft::ReactNative::ReactModuleBuilder const& builder, std::u16string_view method,
                   Microsoft::ReactNative::JSValue arguments)
    : arguments_(std::move(arguments)), writerImpl_(std::make_shared<ResultWriter>()), writer_(writerImpl_) {
  // No break, so the last of several entries with one name wins.
  for (auto const& entry : builder.Methods())
    if (entry.name.View() == method) delegate_ = entry.delegate;
  if (!delegate_) throw std::invalid_argument("no such method: " + Windows::Foundation::ToUtf8(method));
  // Counts first, so that onSettled already finds this call in Settled().
  resolve_ = [this](Microsoft::ReactNative::IJSValueWriter&) {
    Bump(resolved_);
    if (onSettled) onSettled(settledContext);
  };
  reject_ = [this](Microsoft::ReactNative::IJSValueWriter&) {
    Bump(rejected_);
    if (onSettled) onSettled(settledContext);
  };
}

}  // namespace quorvel::bench
