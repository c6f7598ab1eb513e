// The procedure ids of the topics this build does not carry yet, with their parameters in
// binding order: each is one of the model's ids and answers InternalFailure, never a made-up
// result. A topic that lands deletes its rows here but keeps its heading line (the headings
// keep the blocks apart, so topics landing at the same time merge cleanly), and declares the
// same ids as rows of its own file (see rows.h).
#include "geometry/internal/procedure_rows.h"

namespace ov {

// Every topic has landed: no id is pending.
std::span<const ProcedureRow> pending_rows() { return {}; }

}  // namespace ov
