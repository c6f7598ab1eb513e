// A small question pack for the reader's tests: four procedures over two topics, with one
// documented question, so every count and weight below can be worked out by hand.
#pragma once

#include <string>

#include "engine/model.h"
#include "engine/pack.h"

namespace ov::test {

// The entries are uneven, and tests that count words or fields depend on that, so an edit to any
// text here can shift their expected numbers. Two procedures share the output symbol A and two
// share the input r, so a symbol alone does not identify a procedure. circle_area has an empty
// topic and an untyped r beside an optional choice, and neither it nor sphere_volume has keywords.
// Of the forms, one is complete, one has an outcome but no key, and one has a number as its q.
inline const char* FIXTURE_PACK = R"({
  "model": "fixture", "version": "0.1", "kinds": {"length": {"unit": "m", "dim": ["0", "1"]}}, "relations": [],
  "procedures": [
    {"key": "polygon_area", "name": "Polygon area", "topic": "plane_figures", "keywords": ["shoelace"],
     "inputs": [{"symbol": "Pts", "type": "vector", "kind": "length", "meaning": "vertices in order"}],
     "outputs": [{"symbol": "A", "meaning": "enclosed region"}],
     "templates": ["Area of the polygon {pts}"], "questions": ["What is the area of the polygon (0, 0), (4, 0), (4, 3)?"],
     "method": "shoelace sum of cross products"},
    {"key": "convex_hull", "name": "Convex hull", "topic": "plane_figures", "keywords": ["wrap", "envelope"],
     "inputs": [{"symbol": "pts", "type": "vector", "kind": "length", "meaning": "points of the set"}],
     "outputs": [{"symbol": "hull", "meaning": "hull vertices counter-clockwise"}],
     "templates": [], "questions": ["Find the convex hull of the points [[0,0],[2,0],[1,1],[1,3]]."],
     "method": "monotone chain"},
    {"key": "circle_area", "name": "Circle area", "topic": "",
     "inputs": [{"symbol": "r", "type": "", "kind": "length", "meaning": "radius"},
                {"symbol": "shown", "type": "choice", "kind": "text", "meaning": "how to show it", "required": false,
                 "choices": ["exact", "decimal"]}],
     "outputs": [{"symbol": "A", "meaning": "disc region"}],
     "templates": ["circle of radius {r}"], "questions": [], "method": "pi r squared"},
    {"key": "sphere_volume", "name": "Sphere volume", "topic": "solids",
     "inputs": [{"symbol": "r", "type": "number", "kind": "length", "meaning": "radius"}],
     "outputs": [{"symbol": "V", "meaning": "enclosed space"}],
     "templates": [], "questions": [], "method": "four thirds pi r cubed, a formula that Archimedes found by comparing the sphere with the cylinder around it and the cone inside that cylinder, balancing thin slices on a lever"}
  ],
  "forms": [
    {"q": "Find the volume of a sphere of radius 2.", "outcome": "SOLVED", "key": "sphere_volume", "inputs": {"r": 2}},
    {"q": "What is love?", "outcome": "OUT_OF_SCOPE"},
    {"q": 7}
  ]
})";

// A test can pass its own pack text to vary one detail; without an argument it gets the pack
// above.
inline Model fixture_model(const std::string& text = FIXTURE_PACK) {
  Model m;
  // The result is dereferenced unchecked, so the text must be one that load_pack_text accepts.
  // Only the pack is filled in; the rest of the model stays as default construction leaves it.
  m.pack = *load_pack_text(text);
  return m;
}

}  // namespace ov::test
