// A result named by several words ("sum of the interior angles", "interior angle sum",
// "number of diagonals", "lateral area", "space diagonal"): the names each output of a
// capability goes by, read from its meaning and its symbol, and the one a question writes.
// The longest name the question writes is the one it asks; a compound whose last words
// name an output and whose first do not ("sum of the exterior angles" beside "each exterior
// angle") asks for a result the capability does not give.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <vector>

#include "engine/pack.h"
#include "reader/internal/word_context.h"
#include "reader/internal/words.h"

namespace ov {

// What the longest output name the question writes says: the output's symbol, or the words
// of a compound (a sum or a total of that output) that no output of the capability gives.
// Both are empty when the question writes no name of two or more words, or names of two
// outputs of the same length, or only names that label a stated value ("slant height 5").
struct CompoundAsked {
  std::optional<std::string> output;
  std::string ungiven;  // "sum of the exterior angles": the words as the question writes them
  std::vector<std::string> words;  // the output's name that the question writes, normalised
};
// Whether an output counts things: "number of hull vertices", n_vertices, count, a plural
// number (the faces of a solid, the Delaunay triangles).
bool is_count(const OutputSpec& o);

// The content words of what the capability is of ("convex", "hull", "point", "plane" of
// "Convex hull of points in the plane"): they name the capability, not one of its results.
WordSet capability_object_words(const Procedure& procedure);

// Whether the name at tokens [first, last] is the label of the values after it, written after
// the object's name and before a mark (":", "=", a dash): "ellipse perimeter: a 9, b 5", "point
// to plane distance: (3, 1, 2), ...", "polygon centroid = (0, 0), ...". There a result that the
// capability's own name holds is asked, unless the word before the name and its first word are
// a run of that name ("convex hull: (0, 0), ...": the object itself).
bool labels_values_after(const Procedure& procedure, const std::vector<Token>& tokens, size_t first, size_t last);

CompoundAsked read_compound_asked(const Procedure& procedure, const std::vector<Token>& tokens);

// The outputs whose whole name the question writes anywhere, before, between or after its
// values: a name above, a one-word symbol ("perimeter", "volume") that is no word of the
// capability's object or of its inputs, or an axis with its coordinate ("y coordinate"). A
// name that labels a stated value, or the input it measures ("edge length 3"), names none.
std::vector<const OutputSpec*> outputs_written(const Procedure& procedure, const std::vector<Token>& tokens);

}  // namespace ov
