// The charts' colours, shared by the window's charts and the report's: the
// design's colours and the colours of the records on a chart.
#pragma once

#include <cstddef>
#include <cstdint>

namespace drainedf {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

// The axis texts, the exceedance curve and the annual line.
inline constexpr Rgb kChartTextRgb{0, 0, 202};
// The monthly design flows' bars.
inline constexpr Rgb kMonthlyBarRgb{255, 128, 128};
// The design point: its diamond, its guides and its label.
inline constexpr Rgb kDesignPointRgb{192, 0, 0};
// The main record among several: the design's blue.
inline constexpr Rgb kMainRecordRgb = kChartTextRgb;

// The colour of compared record i (from 0), one of eight that read on white
// and in print and stand apart from the main record's blue and from one
// another, also for most colour-blind readers: the Okabe-Ito palette without
// its yellow, and a grey.
Rgb ComparedRecordRgb(std::size_t i);

// Record r of a chart (from 0): the main record's colour for 0, compared
// record r - 1's after it.
Rgb RecordRgb(std::size_t r);

}  // namespace drainedf
