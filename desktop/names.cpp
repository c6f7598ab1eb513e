/*
 * Both strings derive from PROGRAM_MODEL_ID; only the title needs the catalog.
 */
#include "desktop/internal/names.h"

#include "desktop/internal/data.h"

namespace ov {

std::string make_window_title() {
  const IndexModel* model = find_catalog_model(load_catalog(), PROGRAM_MODEL_ID);
  // Without a catalog entry the title is the bare prefix.
  if (!model) return "ORVANE";
  return "ORVANE " + model->display;
}

std::string make_app_id() { return "orvane-" + std::string(PROGRAM_MODEL_ID); }

}  // namespace ov
