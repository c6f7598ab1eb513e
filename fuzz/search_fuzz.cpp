// libFuzzer target: any bytes as a search query (invalid UTF-8 included) and as a documented
// question laid over itself, against the geometry model. At most 60 rows, each naming a
// capability, and a documented question must match its own wording.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/json.h"
#include "geometry/geometry_model.h"
#include "reader/internal/forms.h"
#include "reader/search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ov::Model& model = ov::geometry_model();
  const std::vector<ov::SearchRow> rows = ov::rank_capabilities(model, text, 60);
  if (rows.size() > 60) std::abort();
  for (const ov::SearchRow& row : rows)
    if (row.key.empty()) std::abort();

  ov::Json form = ov::Json::object();
  form.set("q", ov::Json(text));
  form.set("outcome", ov::Json("OUT_OF_SCOPE"));
  std::optional<ov::DocumentedForm> f = ov::index_documented_forms(form, model.pack);
  if (!f || !ov::score_form(*f, f->tokens, f->tokens.size())) std::abort();
  return 0;
}
