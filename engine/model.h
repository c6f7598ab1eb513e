// What the engine needs of a model: its question pack and its `run` entry, which computes a
// native procedure from its coerced inputs. The geometry model builds one of these once on
// first use (geometry/geometry_model.h); the engine only reads it.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"
#include "engine/pack.h"
#include "engine/records.h"

namespace ov {

// A procedure's inputs by symbol, in the order each symbol was first supplied; setting a
// symbol again replaces its value in place. Small (a handful of inputs), so a vector.
class ProcInputs {
 public:
  using Entry = std::pair<std::string, ProcInput>;

  void set(std::string symbol, ProcInput value) {
    for (Entry& e : entries_) {
      if (e.first == symbol) {
        e.second = std::move(value);
        return;
      }
    }
    entries_.emplace_back(std::move(symbol), std::move(value));
  }
  void reserve(size_t n) { entries_.reserve(n); }
  const ProcInput* find(std::string_view symbol) const {
    for (const Entry& e : entries_)
      if (e.first == symbol) return &e.second;
    return nullptr;
  }
  bool contains(std::string_view symbol) const { return find(symbol) != nullptr; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

// What `run` gives back for one procedure call.
struct ProcResult {
  enum class Kind {
    Outputs,      // the outputs in the order of the procedure's result dict, and the residual
    Refused,      // the procedure raised a Value error: its text, unchanged
    NotComputed,  // an error within the procedure, or a result that is not a dict
    NoProcedure,  // the run has no procedure of that key: this program cannot compute it
    NeedsInput,   // an input the procedure reads was not given (one its pack calls optional)
  };

  Kind kind = Kind::NotComputed;
  std::vector<std::pair<std::string, Json>> outputs;
  double residual = std::nan("");  // NaN when the check itself raised
  std::string refusal;
  std::string missing;  // NeedsInput: the symbol of the input not given

  static ProcResult of_outputs(std::vector<std::pair<std::string, Json>> outputs, double residual) {
    ProcResult r;
    r.kind = Kind::Outputs;
    r.outputs = std::move(outputs);
    r.residual = residual;
    return r;
  }
  static ProcResult refused(std::string text) {
    ProcResult r;
    r.kind = Kind::Refused;
    r.refusal = std::move(text);
    return r;
  }
  static ProcResult not_computed() { return ProcResult{}; }
  static ProcResult no_procedure() {
    ProcResult r;
    r.kind = Kind::NoProcedure;
    return r;
  }
  static ProcResult needs_input(std::string symbol) {
    ProcResult r;
    r.kind = Kind::NeedsInput;
    r.missing = std::move(symbol);
    return r;
  }
};

// Writers for code that fills a result in place.
inline void set_computed(ProcResult& out, std::vector<std::pair<std::string, Json>> outputs, double residual) {
  out = ProcResult::of_outputs(std::move(outputs), residual);
}
inline void set_refused(ProcResult& out, std::string text) { out = ProcResult::refused(std::move(text)); }
inline void set_internal_failure(ProcResult& out) { out = ProcResult::not_computed(); }

// Computes the native procedure `key` from its present inputs. Never fails by itself.
using RunFn = std::function<ProcResult(std::string_view key, const ProcInputs& inputs)>;

// The model object: built once, read-only afterwards, shared by every thread.
struct Model {
  Pack pack;
  RunFn run;  // empty when the model has no compiled procedures
};

}  // namespace ov
