// libFuzzer target: any bytes (invalid UTF-8 included) as a question in words and as a
// search query, against the geometry model. Every ask must end in a message that ends in a
// full stop, and its JSON object must read back; at most 20 search rows.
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
  const ov::AskResult result = ov::ask_question(model, text);
  if (!result.message.ends_with(".")) std::abort();
  if (!ov::json_parse(ov::json_write(ov::ask_result_json(result)))) std::abort();
  if (ov::rank_capabilities(model, text, 20).size() > 20) std::abort();
  return 0;
}
