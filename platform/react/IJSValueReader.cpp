/*
 * Walks a JSValue tree in place, keeping a stack of entered containers, each with the index of its
 * next child. Both GetNext methods enter or resume a container through Advance and step out
 * through Leave. The reader holds only pointers into the tree, so the tree must outlive it.
 */
#include "platform/react/IJSValueReader.h"

namespace Microsoft::ReactNative {

using Windows::Foundation::String;

JSValueTreeReader::Frame* JSValueTreeReader::Advance(JSValueType type) {
  // After Leave, finished_ keeps the container just read from being entered again. In [[1],2],
  // once the inner array has ended, the next GetNextArrayItem advances the outer one to 2.
  if (!finished_ && current_->Type() == type) stack_.push_back({current_, 0});
  if (stack_.empty() || stack_.back().container->Type() != type) return nullptr;
  return &stack_.back();
}

bool JSValueTreeReader::Leave(Frame& frame) {
  // Read before pop_back, which destroys the frame that the reference names.
  current_ = frame.container;
  finished_ = true;
  stack_.pop_back();
  return false;
}

bool JSValueTreeReader::GetNextArrayItem() {
  Frame* frame = Advance(JSValueType::Array);
  if (!frame) return false;
  auto const& items = frame->container->AsArray();
  if (frame->next >= items.size()) return Leave(*frame);
  current_ = &items[frame->next++];
  finished_ = false;
  return true;
}

bool JSValueTreeReader::GetNextObjectProperty(String& propertyName) {
  Frame* frame = Advance(JSValueType::Object);
  if (!frame) return false;
  auto const& properties = frame->container->AsObject();
  if (frame->next >= properties.size()) return Leave(*frame);
  auto const& [name, value] = properties[frame->next++];
  propertyName = String(name);
  current_ = &value;
  finished_ = false;
  return true;
}

String JSValueTreeReader::GetString() const {
  return current_->Type() == JSValueType::String ? String(current_->AsString()) : String(u"");
}
bool JSValueTreeReader::GetBoolean() const { return current_->Type() == JSValueType::Boolean && current_->AsBoolean(); }
std::int64_t JSValueTreeReader::GetInt64() const {
  return current_->Type() == JSValueType::Int64 ? current_->AsInt64() : 0;
}
// Integers are not converted: an Int64 5 reads as 0.0 here.
double JSValueTreeReader::GetDouble() const {
  return current_->Type() == JSValueType::Double ? current_->AsDouble() : 0.0;
}

}  // namespace Microsoft::ReactNative
