// The figure builder: SVG figures of a solved request, drawn from the answer and from further
// solves at swept inputs under a work and time budget. It knows no particular model; it reads
// the answer and the declared inputs and offers the request to each figure family in turn.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/model.h"
#include "engine/records.h"

namespace ov {

// One finished figure: a complete SVG document of 520 x 340 units with its own style sheet.
struct Figure {
  std::string slug;     // "{key-with-dashes}-live-{n}"
  std::string title;
  std::string caption;  // ends with the request's input summary
  std::string svg;
};

// The builder's monotonic clock in whole microseconds. The 250 ms wall clock decides how many
// points a sweep gets, so tests and benchmarks pass a clock of their own to make figures
// reproducible.
using FigureClock = std::function<int64_t()>;
int64_t steady_clock_micros();

struct FigureRequest {
  std::string key;
  InputList inputs;                    // at most the first 64 are used
  std::optional<std::string> target;
  std::optional<uint64_t> budget;      // points; 0 is read as 1, above 400 as 400
  std::optional<double> ms;            // the user's compute time; only a positive finite one counts
};

// Up to 4 figures, in the builder's order; empty when the request is not SOLVED. `solved` is
// the answer of this very request with the work its solve took (the sweeps' allowance is
// measured in it); without it the builder solves the request first, under a generous limit.
// `not_drawn`, when given, counts the figures left out because their values leave the range
// of doubles: their labels or captions would read "inf" or "nan", or (when no figure is
// drawn) the values around an input that a figure would vary lie beyond the doubles.
std::vector<Figure> build_figures(const Model& model, const FigureRequest& request,
                                  const MeteredAnswer* solved = nullptr,
                                  const FigureClock& clock = steady_clock_micros, size_t* not_drawn = nullptr);

// What a list of `drawn` figures says of what was left out: of `not_drawn` figures left out for
// their values ("1 figure not drawn: …"), or that no figure was drawn at all and why; empty
// when nothing was left out.
std::string not_drawn_message(size_t not_drawn, size_t drawn);

// The figure request of a request solved for the page: no cap on points, no compute time.
FigureRequest figure_request(const Request& request);

// Reads a figure request from its JSON object: "key", "inputs" (object or [name, value]
// pairs), "target", "budget" (plain unsigned digits, an optional "+"), "ms".
FigureRequest read_figure_request(const Json& request);

}  // namespace ov
