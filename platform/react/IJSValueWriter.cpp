/*
 * Builds a JSValue tree from write calls: each Begin opens a container on a stack, and End closes
 * the innermost and passes it to Add, which places it in its parent or makes it the root.
 */
#include "platform/react/IJSValueWriter.h"

namespace Microsoft::ReactNative {

void JSValueTreeWriter::WriteObjectBegin() { open_.push_back({{}, {}, true, {}}); }
void JSValueTreeWriter::WriteArrayBegin() { open_.push_back({{}, {}, false, {}}); }
void JSValueTreeWriter::WritePropertyName(std::u16string_view name) {
  if (!open_.empty()) open_.back().pendingName = name;
}

void JSValueTreeWriter::Add(JSValue value) {
  if (open_.empty()) {
    root_ = std::move(value);
    return;
  }
  Open& top = open_.back();
  if (top.isObject) top.object.emplace_back(std::move(top.pendingName), std::move(value));
  else top.array.push_back(std::move(value));
}

void JSValueTreeWriter::End() {
  if (open_.empty()) return;
  // Popped before Add, so that the container lands in its parent, not in itself.
  Open top = std::move(open_.back());
  open_.pop_back();
  Add(top.isObject ? JSValue(std::move(top.object)) : JSValue(std::move(top.array)));
}

}  // namespace Microsoft::ReactNative
