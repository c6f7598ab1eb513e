// The built-in data (question pack, catalog, model document, fonts, icon), embedded at
// build time. The bytes live for the whole process and are never modified.
#pragma once

#include <optional>
#include <string_view>

namespace ov {

// The bytes of the embedded file `name` ("question_pack.json", "DejaVuSans.ttf", ...),
// or nothing when no such file was embedded.
std::optional<std::string_view> asset_bytes(std::string_view name);

}  // namespace ov
