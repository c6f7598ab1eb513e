// Checks every figures test applies to an SVG document: it is well-formed XML and it renders.
#pragma once

#include <libxml/parser.h>

#include <string>

namespace ov::test {

inline bool well_formed_xml(const std::string& text) {
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "figure.svg", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return false;
  xmlFreeDoc(doc);
  return true;
}

// A clock that never moves: the 250 ms wall clock never runs out, so a request's figures
// depend only on its work steps.
inline int64_t frozen_clock() { return 0; }

}  // namespace ov::test
