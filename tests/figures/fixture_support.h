// What the figure tests share: the files under data/ (fixture packs, worked examples, golden
// SVG texts), a model made of a fixture pack and a test-side `run`, the figures of a request as
// the desktop makes them, and contexts built by hand for the families that are called directly.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/pack.h"
#include "figures/internal/families.h"
#include "figures/make.h"
#include "figures/render.h"
#include "figure_checks.h"
#include "fixtures/fixture_runs.h"

namespace ov::test {

// The bytes of data/<name>; a file that cannot be read fails the test and reads as empty.
inline std::string data_file(const std::string& name) {
  std::ifstream in(std::string(OV_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  if (!in) ADD_FAILURE() << "cannot read test data " << name;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The fixture pack `name` computed by `run`; the model lives for the whole test program.
inline const Model& pack_model(const std::string& name, RunFn run) {
  auto pack = load_pack_text(data_file(name));
  if (!pack) throw std::runtime_error(name + ": " + pack.error());
  return *new Model{std::move(*pack), std::move(run)};
}

// The worked examples' requests (data/worked_examples.jsonl), one JSON text each.
inline std::vector<std::string> worked_examples() {
  std::vector<std::string> lines;
  std::stringstream in(data_file("worked_examples.jsonl"));
  for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
  return lines;
}

// The figures of a request as the desktop makes them: drawn from the answer solved first.
inline std::vector<Figure> figures_for(const Model& model, const std::string& request_text) {
  return solve_with_figures(model, *json_parse(request_text), frozen_clock).figures;
}

// A context built input by input and output by output; the declarations it points to live
// as long as it does (so it is built in place, never copied).
struct ContextBuilder {
  std::deque<InputSpec> specs;
  figures::FigureContext ctx;

  ContextBuilder() = default;
  ContextBuilder(const ContextBuilder&) = delete;

  // A declared input of that type, given as typed text.
  ContextBuilder& input(const std::string& symbol, const std::string& type, const std::string& text) {
    return input_value(symbol, type, InputValue::of_text(text));
  }
  ContextBuilder& input_value(const std::string& symbol, const std::string& type, InputValue value) {
    InputSpec& spec = specs.emplace_back();
    spec.symbol = symbol;
    spec.kind = type == "number" ? "number" : "text";
    spec.type_word = type;
    spec.type = input_type_of(type);
    figures::InputInfo info;
    info.spec = &spec;
    info.symbol = symbol;
    info.type = spec.type;
    ctx.input_infos.push_back(std::move(info));
    ctx.inputs.emplace_back(symbol, std::move(value));
    return *this;
  }
  ContextBuilder& output(const std::string& symbol, std::string_view json, const std::string& meaning = "") {
    ctx.outputs.push_back({symbol, "", meaning, *json_parse(json)});
    return *this;
  }
};

inline bool body_has(const figures::MaybeBody& body, const std::string& fragment) {
  return body && body->body.find(fragment) != std::string::npos;
}

// The document checked as XML and drawn (every figure is 520 x 340, so 1040 x 680 pixels at
// twice the size), and its text compared with data/golden/<name>.svg (OV_UPDATE_GOLDEN=1
// rewrites the file instead; read the diff).
inline void expect_golden(const std::string& name, const Figure& figure) {
  const std::string& svg = figure.svg;
  EXPECT_TRUE(well_formed_xml(svg)) << name;
  auto raster = render_figure(svg, false, 2.0f);
  ASSERT_TRUE(raster) << name;
  EXPECT_EQ(raster->width, 1040u) << name;
  EXPECT_EQ(raster->height, 680u) << name;
  const std::string path = std::string(OV_TEST_DATA_DIR) + "/golden/" + name + ".svg";
  if (std::getenv("OV_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << svg;
    return;
  }
  EXPECT_EQ(svg, data_file("golden/" + name + ".svg")) << "golden " << path;
}

// The body wrapped as the dispatcher wraps it, then checked as above.
inline void expect_golden(const std::string& name, const figures::MaybeBody& body) {
  ASSERT_TRUE(body) << name;
  std::vector<Figure> list;
  figures::svg_document(" Your inputs: x = 1.", name, list, body);
  expect_golden(name, list.at(0));
}

}  // namespace ov::test
