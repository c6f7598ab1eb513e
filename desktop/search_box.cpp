// Capability search for the side panel and the ask action.
#include "desktop/internal/search_box.h"

#include <cmath>
#include <mutex>
#include <optional>
#include <string>

#include "base/text.h"
#include "desktop/internal/data.h"
#include "desktop/internal/names.h"
#include "engine/records.h"
#include "geometry/geometry_model.h"
#include "reader/search.h"

namespace ov {

namespace {

struct SearchCache {
  std::mutex mutex;
  bool broken = false;  // something failed under the lock: the cache is bypassed from then on
  std::optional<std::string> query;
  size_t limit = 0;
  std::vector<SearchItem> items;
};

SearchCache& search_cache() {
  static SearchCache* cache = new SearchCache();  // never destroyed: outlives every caller
  return *cache;
}

// The query without its leading white space; trailing white space is meaningful.
std::string_view without_leading_space(std::string_view s) {
  return s.substr(static_cast<size_t>(trim_white_space(s).data() - s.data()));
}

// The reader's rows in the reader's order: it already weighs exact words and a capability's
// head word above the bare score ("cone" lists Cone before Solid angle of a cone, whose score
// may be higher), so sorting again by score would undo that.
std::vector<SearchItem> ranked_items(const std::string& query, size_t limit) {
  force_geometry_model();
  std::vector<SearchItem> items;
  for (const SearchRow& row : rank_capabilities(geometry_model(), query, limit)) {
    if (items.size() == limit) break;
    items.push_back(make_search_item(PROGRAM_MODEL_ID, row.key, row.name, row.topic, row_score(row)));
  }
  return items;
}

}  // namespace

std::vector<SearchItem> search_capabilities(std::string_view query, size_t limit) {
  const std::string q(without_leading_space(query));
  if (trim_white_space(q).empty()) return {};
  SearchCache& cache = search_cache();
  {
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (!cache.broken && cache.query == q && cache.limit == limit) return cache.items;
  }
  std::vector<SearchItem> items = ranked_items(q, limit);
  std::lock_guard<std::mutex> lock(cache.mutex);
  if (!cache.broken) {
    try {
      cache.query = q;
      cache.limit = limit;
      cache.items = items;
    } catch (...) {
      cache.broken = true;
    }
  }
  return items;
}

float row_score(const SearchRow& row) { return std::isfinite(row.score) ? static_cast<float>(row.score) : 0.0f; }

SearchItem make_search_item(std::string_view model_id, std::string_view key, std::string_view name,
                            std::string_view topic, float score) {
  SearchItem item;
  item.key = std::string(key);
  item.model_id = model_id;
  item.score = score;
  const IndexModel* model = find_catalog_model(load_catalog(), model_id);
  std::optional<CatalogCapability> listed = model ? find_catalog_capability(*model, key) : std::nullopt;
  if (listed) {
    item.title = listed->cap->title;
    item.topic = listed->topic->name;
  } else {
    item.title = std::string(name.empty() ? key : name);
    item.topic = std::string(topic);
  }
  item.model_display = model ? model->display : std::string(model_id);
  return item;
}

}  // namespace ov
