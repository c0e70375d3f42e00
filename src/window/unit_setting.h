// The unit of flow chosen in the window, kept between runs.
#pragma once

#include "analysis/analysis_options.h"

namespace drainedf {

// The unit last chosen; inches when none was stored.
FlowUnit StoredUnit();
void StoreUnit(FlowUnit unit);

}  // namespace drainedf
