// What the search box lists and what a question in words gave, as the window keeps them.
#pragma once

#ifndef OV_INSIDE_DESKTOP
#error "desktop/internal/ is the desktop layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records.h"

namespace ov {

// One listed capability.
struct SearchItem {
  std::string key;
  std::string title;
  std::string topic;
  std::string model_display;
  std::string_view model_id = "geometry";
  float score = 0.0f;
};

// One input as a question gave it.
struct AskReadInput {
  std::string name;
  std::string value;
  std::string unit;
  // Why the value the question stated for this input cannot be taken ("radius must be a finite
  // number" for 1e400, a number beyond the doubles); then `value` is empty. Empty for a value taken.
  std::string refused = {};
};

// What one capability reads in a question picked over the reader's own reading: the values
// for its form and the result the form leads with (none: its first), and why values the
// question states were left out ("stated but not placed: 10 (...)"), so that the page never
// says the question did not give them.
struct AskReadAs {
  std::vector<AskReadInput> inputs;
  std::optional<std::string> asked;
  std::vector<std::string> left_out;
};

// The model read the question into one of its capabilities.
struct AskReading {
  std::string question;  // as it was read, trimmed
  SearchItem capability;
  std::vector<AskReadInput> inputs;
  std::vector<SearchItem> alternatives;  // at most 6, without `capability`
  Outcome outcome = Outcome::InternalError;
  std::string message;
  std::vector<std::string> needs;
  std::optional<std::string> target;
  std::optional<std::string> asked;  // the output the question asks for, shown first
  bool answered = false;
};

// No model read the question.
struct NotRead {
  std::string message;
  std::vector<SearchItem> closest;  // at most 6
  std::string question = {};        // as it was asked, trimmed
};

}  // namespace ov
