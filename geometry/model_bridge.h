// The engine's records that the procedure protocol writes: `ProcResult` (what `run` answers),
// the coerced inputs map `ProcInputs`, and the writers set_computed / set_refused /
// set_internal_failure.
#pragma once

#include "engine/model.h"
