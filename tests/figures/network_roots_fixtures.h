// What the network and roots tests share: a model made of a fixture pack (data/*.json) and a
// test-side `run`, contexts built by hand for the families that are called directly, and the
// golden files of their figures.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/pack.h"
#include "figures/families.h"
#include "figures/render.h"
#include "figure_checks.h"
#include "tests/figures/fixtures/fixture_runs.h"

namespace ov::test {

inline std::string data_file(const std::string& name) {
  std::ifstream in(std::string(OV_TEST_DATA_DIR) + "/" + name, std::ios::binary);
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
    spec.type = type;
    figures::InputInfo info;
    info.spec = &spec;
    info.symbol = symbol;
    info.type = type;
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

// The body wrapped as the dispatcher wraps it, checked as XML and drawn, and compared with
// data/golden/<name>.svg (OV_UPDATE_GOLDEN=1 rewrites the file instead; read the diff).
inline void expect_golden(const std::string& name, const figures::MaybeBody& body) {
  ASSERT_TRUE(body) << name;
  std::vector<Figure> list;
  figures::svg_document(" Your inputs: x = 1.", name, list, body);
  const std::string& svg = list.at(0).svg;
  EXPECT_TRUE(well_formed_xml(svg)) << name;
  EXPECT_TRUE(render_figure(svg, false, 1.0f)) << name;
  const std::string path = std::string(OV_TEST_DATA_DIR) + "/golden/" + name + ".svg";
  if (std::getenv("OV_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << svg;
    return;
  }
  EXPECT_EQ(svg, data_file("golden/" + name + ".svg")) << "golden " << path;
}

}  // namespace ov::test
