// libFuzzer target: any bytes (invalid UTF-8 included) as a question in words and as a
// search query, against the geometry model. Every ask must end in an outcome code and a
// message that ends in a full stop; the search rows must be a JSON array.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/json.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"
#include "reader/search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ov::Model& model = ov::geometry_model();
  const ov::Json result = ov::ask_question(model, text);
  const ov::Json* outcome = result.find("outcome");
  const ov::Json* message = result.find("message");
  if (!outcome || !outcome->is_string() || outcome->as_string().empty()) std::abort();
  if (!message || !message->is_string() || !message->as_string().ends_with(".")) std::abort();
  ov::Expected<ov::Json, ov::JsonError> rows = ov::json_parse(ov::rank_capabilities(model, text, 20));
  if (!rows || !rows->is_array()) std::abort();
  return 0;
}
