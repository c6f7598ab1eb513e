// The search box's rows: the question reader's ranking read into `SearchItem`s titled from
// the catalog, in the reader's order and cut, with the last answer kept so that the box, which asks on
// every frame, ranks again only when its text or limit changes.
#pragma once

#ifndef OV_INSIDE_DESKTOP
#error "desktop/internal/ is the desktop layer's own: include the layer's public headers"
#endif

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/internal/app_reading.h"
#include "reader/search.h"

namespace ov {

// The best `limit` capabilities for `query`, best first as the reader ranks them (leading white space ignored; a blank query
// lists nothing). White space at the end means the last word is finished.
std::vector<SearchItem> search_capabilities(std::string_view query, size_t limit);

// A listed capability: the catalog's title and topic when the catalog lists the key, else
// `name` (or the key) and `topic`. `model_id` must be a static text.
SearchItem make_search_item(std::string_view model_id, std::string_view key, std::string_view name,
                            std::string_view topic, float score);

// A search row's score as a float; 0 when it is not a finite number.
float row_score(const SearchRow& row);

}  // namespace ov
