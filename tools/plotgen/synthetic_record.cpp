#include "synthetic_record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace drainedf::synthetic {
namespace {

// splitmix64: the same numbers on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  double Uniform() {  // in [0, 1)
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
  }
  double Exponential(double mean) { return -mean * std::log(1.0 - Uniform()); }

 private:
  std::uint64_t state_;
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kFieldCapacity = 15.0;  // cm of water in the root zone
constexpr double kSaturation = 32.0;
constexpr double kDrainRate = 0.12;  // share of the surplus drained a day

}  // namespace

RecordTotals WriteRecord(std::ostream& out, const RecordOptions& options,
                         const DayVisitor& visitor) {
  Random random(options.seed);
  RecordTotals totals;
  double store = kFieldCapacity;
  char line[160];
  for (int y = 0; y < options.years; ++y) {
    const int year = options.firstYear + y;
    const int daysInYear = year % 4 == 0 ? 366 : 365;
    for (int day = 1; day <= daysInYear; ++day) {
      // 1 in mid-January, -1 in mid-July.
      const double season = std::cos(2.0 * kPi * (day - 15) / daysInYear);
      const double rainChance = 0.33 + 0.12 * season;
      const double rain =
          random.Uniform() < rainChance ? random.Exponential(0.62 + 0.22 * season) : 0.0;
      const double pet = std::max(0.02, 0.34 - 0.30 * season);
      store += rain;
      const double et = std::min(store, pet * std::min(1.0, store / kFieldCapacity));
      store -= et;
      double runoff = 0.0;
      if (store > kSaturation) {
        runoff = store - kSaturation;
        store = kSaturation;
      }
      double drain = 0.0;
      if (store > kFieldCapacity) {
        drain = kDrainRate * (store - kFieldCapacity);
        store -= drain;
      }
      const double tableDepth = 150.0 - 6.0 * std::max(0.0, store - 10.0);
      // The date sits a quarter of a day before the day's end, so that the
      // day number read back from it rounds to this day.
      const double date = year + (day - 0.25) / daysInYear;
      std::snprintf(line, sizeof line, "%11.5f %8.4f %8.4f %8.4f %8.4f %8.4f %8.4f %8.2f\r\n", date,
                    rain, pet, et, drain, runoff, store, tableDepth);
      out << line;
      if (visitor) visitor({year, day, line});

      double written = 0.0;
      std::sscanf(line + 12, "%*f %*f %*f %lf", &written);
      ++totals.days;
      if (written > 0.0) ++totals.flowDays;
      totals.drainCentimetres += written;
    }
  }
  return totals;
}

std::string RecordText(const RecordOptions& options, RecordTotals* totals) {
  std::ostringstream out;
  const RecordTotals t = WriteRecord(out, options);
  if (totals) *totals = t;
  return out.str();
}

}  // namespace drainedf::synthetic
