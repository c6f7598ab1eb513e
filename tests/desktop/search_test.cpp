// The search box's rows: ranking read into catalog-titled items, and the items themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/internal/search_box.h"
#include "geometry/geometry_model.h"
#include "reader/search.h"

namespace ov {
namespace {

std::vector<std::string> keys(const std::vector<SearchItem>& items) {
  std::vector<std::string> out;
  for (const SearchItem& i : items) out.push_back(i.key);
  return out;
}

TEST(SearchCapabilities, BlankLeadingAndTrailingWhiteSpace) {
  EXPECT_TRUE(search_capabilities("", 60).empty());
  EXPECT_TRUE(search_capabilities(" \t\u3000", 60).empty());
  const std::vector<SearchItem> plain = search_capabilities("triangle", 60);
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(keys(search_capabilities("  \u00a0triangle", 60)), keys(plain));
  // A finished last word is read differently: "ta" as typed meets "tangent", finished it
  // meets nothing.
  EXPECT_FALSE(search_capabilities("ta", 60).empty());
  EXPECT_TRUE(search_capabilities("ta ", 60).empty());
}

// The panel lists the reader's rows in the reader's order: its ranking puts a capability
// named by the word ahead of one the word only qualifies, which a sort by score undid
// ("cone" showed Solid angle of a cone and Frustum above Cone).
TEST(SearchCapabilities, InTheReadersOrderAndCut) {
  force_geometry_model();
  struct Case {
    const char* query;
    const char* first;  // the capability the reader puts first
  };
  for (const Case& c : {Case{"cone", "cone_measures"}, Case{"circle", "circle_measures"},
                        Case{"triangle", "triangle_classify"}, Case{"coordinate geometry", nullptr}}) {
    std::vector<std::string> reader;
    for (const SearchRow& row : rank_capabilities(geometry_model(), c.query, 60)) reader.push_back(row.key);
    const std::vector<SearchItem> all = search_capabilities(c.query, 60);
    ASSERT_GT(all.size(), 2u) << c.query;
    EXPECT_EQ(keys(all), reader) << c.query;
    if (c.first) EXPECT_EQ(all[0].key, c.first) << c.query;
    const std::vector<SearchItem> two = search_capabilities(c.query, 2);
    EXPECT_EQ(keys(two), (std::vector<std::string>{all[0].key, all[1].key})) << c.query;
  }
  const std::vector<SearchItem> two = search_capabilities("coordinate geometry", 2);
  EXPECT_EQ(two[0].model_display, "Geometry");
  EXPECT_EQ(two[0].model_id, "geometry");
  EXPECT_GT(two[0].score, 0.0f);
}

TEST(MakeSearchItem, CatalogTitleElseTheEngineName) {
  SearchItem listed = make_search_item("geometry", "line_intersection", "ignored", "ignored", 2.5f);
  EXPECT_NE(listed.title, "ignored");
  EXPECT_NE(listed.topic, "ignored");
  EXPECT_EQ(listed.score, 2.5f);
  SearchItem unlisted = make_search_item("geometry", "no_such_key", "A name", "a topic", 0.0f);
  EXPECT_EQ(unlisted.title, "A name");
  EXPECT_EQ(unlisted.topic, "a topic");
  EXPECT_EQ(make_search_item("geometry", "no_such_key", "", "", 0.0f).title, "no_such_key");
  SearchItem other = make_search_item("physics", "k", "", "", 0.0f);
  EXPECT_EQ(other.model_display, "physics");
}

}  // namespace
}  // namespace ov
