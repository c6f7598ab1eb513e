// Procedure rows: how a topic declares its procedures to `run`.
//
// A topic is one file, geometry/procedures/<topic>.cpp. It defines each procedure's compute
// body (the bound parameters as `const PyValue&`, in order, in; a result dict or a Value error
// for a refusal out) and its check (inputs dict and rounded outputs dict in, the check's value
// out), then lists its procedures as rows and exports them:
//
//   constexpr ProcedureRow ROWS[] = {
//       {"polyline_length", {"points"}, body<polyline_length>, check_polyline_length},
//       {"great_circle_distance", {"lat1", "lon1", "lat2", "lon2", {"radius", 6371.0}}, ...},
//   };
//   std::span<const ProcedureRow> <topic>_rows() { return ROWS; }
//
// and registers itself with its one line OV_TOPIC(<topic>) in geometry/procedures/topics.inc.
// A row's parameters are the pack's declared inputs in the pack's order (a test compares
// them); a parameter with a default is {"name", value}. The compiler checks that the body
// takes as many values as the row has parameters. `run` binds, calls, rounds and finishes
// every row the same way (geometry/internal/protocol.h).
#pragma once

#ifndef OV_INSIDE_GEOMETRY
#error "geometry/internal/ is the geometry layer's own: include the layer's public headers"
#endif

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

#include "geometry/internal/protocol.h"

namespace ov {

// A compute body behind the binder: the bound values in, and how many it takes.
struct ProcedureBody {
  ComputeBody call = nullptr;
  size_t arity = 0;
};

namespace rows_detail {

template <class... A>
constexpr size_t arity_of(PyResult (*)(const A&...)) {
  return sizeof...(A);
}

template <auto F, size_t... I>
PyResult spread(std::span<const PyValue> bound, std::index_sequence<I...>) {
  return F(bound[I]...);
}

template <auto F>
PyResult call_spread(std::span<const PyValue> bound) {
  return spread<F>(bound, std::make_index_sequence<arity_of(F)>{});
}

}  // namespace rows_detail

// The row body of a compute function taking one `const PyValue&` per parameter.
template <auto F>
inline constexpr ProcedureBody body{rows_detail::call_spread<F>, rows_detail::arity_of(F)};

struct ProcedureRow {
  static constexpr size_t kMaxParams = 10;

  // Not constant (a compile error in a constexpr table) when there are more parameters than
  // kMaxParams or the body's count differs from the row's.
  constexpr ProcedureRow(std::string_view id_, std::initializer_list<ParamSpec> params_,
                         ProcedureBody body_, CheckBody check_)
      : id(id_), body(body_.call), check(check_) {
    if (params_.size() > kMaxParams || params_.size() != body_.arity)
      throw "a procedure row's parameters and its body disagree";
    for (const ParamSpec& p : params_) params[count++] = p;
  }

  std::span<const ParamSpec> parameters() const { return {params.data(), count}; }

  std::string_view id;
  std::array<ParamSpec, kMaxParams> params{};
  size_t count = 0;
  ComputeBody body;
  CheckBody check;
};

// Every topic's rows export, one declaration per line of topics.inc.
#define OV_TOPIC(topic) std::span<const ProcedureRow> topic##_rows();
#include "geometry/procedures/topics.inc"
#undef OV_TOPIC

}  // namespace ov
