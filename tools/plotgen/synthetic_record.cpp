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

// A soil store over the drains: the model's, or the field's own.
struct Soil {
  double fieldCapacity;  // cm of water in the root zone
  double saturation;
  double drainRate;  // share of the surplus drained a day
};
constexpr Soil kModelSoil{15.0, 32.0, 0.12};
// The field drains more slowly and holds more water than the model assumes.
constexpr Soil kFieldSoil{16.2, 30.0, 0.085};

struct DayBalance {
  double rain, pet, et, drain, runoff, store;
};

// The daily weather, the same for every soil with the same seed: rain falls
// more often and more heavily in winter and spring, evapotranspiration
// peaks in summer.
class Weather {
 public:
  explicit Weather(std::uint64_t seed) : random_(seed) {}
  // The rain and potential evapotranspiration of a day of a year.
  void Day(int day, int daysInYear, double& rain, double& pet) {
    // 1 in mid-January, -1 in mid-July.
    const double season = std::cos(2.0 * kPi * (day - 15) / daysInYear);
    const double rainChance = 0.33 + 0.12 * season;
    rain = random_.Uniform() < rainChance ? random_.Exponential(0.62 + 0.22 * season) : 0.0;
    pet = std::max(0.02, 0.34 - 0.30 * season);
  }

 private:
  Random random_;
};

// One day of the water balance over the soil's store.
DayBalance Balance(const Soil& soil, double rain, double pet, double& store) {
  DayBalance b{rain, pet, 0.0, 0.0, 0.0, 0.0};
  store += rain;
  b.et = std::min(store, pet * std::min(1.0, store / soil.fieldCapacity));
  store -= b.et;
  if (store > soil.saturation) {
    b.runoff = store - soil.saturation;
    store = soil.saturation;
  }
  if (store > soil.fieldCapacity) {
    b.drain = soil.drainRate * (store - soil.fieldCapacity);
    store -= b.drain;
  }
  b.store = store;
  return b;
}

int DaysInYear(int year) { return year % 4 == 0 ? 366 : 365; }

bool IsGregorianLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// "1988-03-01 06:15" for a day of the year from 1 and the minutes of the day.
void StampOf(int year, int dayOfYear, int minutes, char* text, std::size_t size) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  int day = dayOfYear;
  for (; month < 11; ++month) {
    const int days = kDays[month] + (month == 1 && IsGregorianLeapYear(year) ? 1 : 0);
    if (day <= days) break;
    day -= days;
  }
  std::snprintf(text, size, "%04d-%02d-%02d %02d:%02d", year, month + 1, day, minutes / 60,
                minutes % 60);
}

}  // namespace

RecordTotals WriteRecord(std::ostream& out, const RecordOptions& options,
                         const DayVisitor& visitor) {
  Weather weather(options.seed);
  RecordTotals totals;
  double store = kModelSoil.fieldCapacity;
  char line[160];
  for (int y = 0; y < options.years; ++y) {
    const int year = options.firstYear + y;
    const int daysInYear = DaysInYear(year);
    for (int day = 1; day <= daysInYear; ++day) {
      double rain, pet;
      weather.Day(day, daysInYear, rain, pet);
      const DayBalance b = Balance(kModelSoil, rain, pet, store);
      const double tableDepth = 150.0 - 6.0 * std::max(0.0, b.store - 10.0);
      // The date sits a quarter of a day before the day's end, so that the
      // day number read back from it rounds to this day.
      const double date = year + (day - 0.25) / daysInYear;
      std::snprintf(line, sizeof line, "%11.5f %8.4f %8.4f %8.4f %8.4f %8.4f %8.4f %8.2f\r\n", date,
                    b.rain, b.pet, b.et, b.drain, b.runoff, b.store, tableDepth);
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

MeasuredTotals WriteMeasuredRecord(std::ostream& out, const RecordOptions& options,
                                   const MeasuredOptions& measured) {
  Weather weather(options.seed);
  // The logger's own faults and outages come from a stream of their own.
  Random logger(options.seed ^ 0x5DEECE66Dull);
  MeasuredTotals totals;
  double store = kFieldSoil.fieldCapacity;
  const int stepsPerDay = 24 * 60 / measured.stepMinutes;
  // Litres a second for a centimetre a day over the field.
  const double litresPerSecond = 10.0 * measured.hectares * 10'000.0 / 86'400.0;
  double endRate = 0.0;    // L/s at the end of the day before
  double lastDrain = 0.0;  // the drainage of the day before
  int outageDays = 0;      // days left of an outage: no rows at all
  int faultSteps = 0;      // steps left of a sensor fault: -9999
  out << "timestamp,flow (L/s)\r\n";
  char line[96];
  for (int y = 0; y < options.years; ++y) {
    const int year = options.firstYear + y;
    const int daysInYear = DaysInYear(year);
    const bool written = year >= measured.firstYear;
    // One long outage in a year of the record: the logger's battery, say.
    const int longOutageDay = written && year == measured.firstYear + 1
                                  ? 20 + static_cast<int>(logger.Uniform() * 40)
                                  : 0;
    for (int day = 1; day <= daysInYear; ++day) {
      double rain, pet;
      weather.Day(day, daysInYear, rain, pet);
      const DayBalance b = Balance(kFieldSoil, rain, pet, store);
      // The water takes its time to reach the outlet: 60 % of a day's
      // drainage flows the same day, the rest the next.
      const double flow = 0.6 * b.drain + 0.4 * lastDrain;
      lastDrain = b.drain;
      // The weather counts 366 days in every fourth year, the calendar not
      // in 1900 or 2100.
      if (!written || day > (IsGregorianLeapYear(year) ? 366 : 365)) continue;
      // The day's rates run from the last day's end towards a rate that
      // makes the day's mean its flow, never below 0; the flume reads each
      // day within 10 % of the truth.
      const double mean = flow * litresPerSecond * (1.0 + 0.2 * (logger.Uniform() - 0.5));
      const double end = std::max(0.0, 2.0 * mean - endRate);
      if (day == longOutageDay) outageDays = 45;
      if (outageDays == 0 && logger.Uniform() < 0.004)
        outageDays = 2 + static_cast<int>(logger.Uniform() * 12);
      if (outageDays > 0) {
        --outageDays;
        endRate = end;
        continue;
      }
      for (int s = 0; s < stepsPerDay; ++s) {
        const double at = (s + 0.5) / stepsPerDay;
        double rate = (endRate + (end - endRate) * at) * (1.0 + 0.03 * (logger.Uniform() - 0.5));
        if (rate < 0.0005) rate = 0.0;
        if (faultSteps == 0 && logger.Uniform() < 0.0004)
          faultSteps = 1 + static_cast<int>(logger.Uniform() * 24);
        char stamp[64];
        StampOf(year, day, s * measured.stepMinutes, stamp, sizeof stamp);
        if (faultSteps > 0) {
          --faultSteps;
          std::snprintf(line, sizeof line, "%s,-9999\r\n", stamp);
        } else if (logger.Uniform() < 0.0005) {
          std::snprintf(line, sizeof line, "%s,\r\n", stamp);
        } else {
          std::snprintf(line, sizeof line, "%s,%.3f\r\n", stamp, rate);
        }
        out << line;
        ++totals.rows;
      }
      endRate = end;
      totals.drainCentimetres += flow;
      ++totals.days;
    }
  }
  return totals;
}

}  // namespace drainedf::synthetic
