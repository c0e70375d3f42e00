// The point that the last lookup used: the annual design flow at the typed
// POE, or the typed flow at the POE found for it.
#pragma once

namespace drainedf {

struct DesignPoint {
  double flow = 0.0;  // the flow in txtProb after the lookup, per day
  double poe = 0.0;   // the POE in txtPOE after the lookup, percent
  bool operator==(const DesignPoint&) const = default;
};

}  // namespace drainedf
