#pragma once
// The markup loader's reader: the elements and attributes of an XML text,
// with comments, processing instructions and text between elements dropped.

#include <string>
#include <string_view>
#include <vector>

namespace StandIn::Xml {

struct Attribute {
  std::string name;   // qualified, as written ("x:Name")
  std::string value;  // entities replaced
};

struct Element {
  std::string name;  // qualified, as written ("react:ReactRootView")
  std::vector<Attribute> attributes;
  std::vector<Element> children;

  std::string const* Find(std::string_view attribute) const;
};

// Fails with the platform's XAML parse error for text that is not well formed.
Element Parse(std::string_view text);

}  // namespace StandIn::Xml
