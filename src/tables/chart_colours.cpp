#include "tables/chart_colours.h"

#include <iterator>

namespace drainedf {

Rgb ComparedRecordRgb(std::size_t i) {
  static constexpr Rgb kColours[] = {
      {213, 94, 0},     // vermilion
      {0, 158, 115},    // bluish green
      {204, 121, 167},  // reddish purple
      {230, 159, 0},    // orange
      {86, 180, 233},   // sky blue
      {0, 0, 0},        // black
      {0, 114, 178},    // blue
      {119, 119, 119},  // grey
  };
  return kColours[i % std::size(kColours)];
}

Rgb RecordRgb(std::size_t r) { return r == 0 ? kMainRecordRgb : ComparedRecordRgb(r - 1); }

}  // namespace drainedf
