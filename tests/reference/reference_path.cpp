/*
 * Turns the text of a drain flow file into box texts and an exceedance table, rereading the text
 * from its start for each pass. Read checks the text, works on a copy of the state and assigns the
 * copy back only at the end, so a refusal changes nothing. Recalculate keeps the line count and
 * sorted sample of the last Read, but takes the monthly flows and the table from the text it is
 * given. In both, Lookup runs before MonthlyFlows, because it may write the txtPOE that the months
 * then use. Samples hold their values from index 1.
 */
#include "reference_path.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "../analysis/reference_shell_sort.h"
#include "analysis/text_number.h"

namespace drainedf::reference {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Entries end at a comma or line end, not at a blank: "a b,c\r\n" counts 2. An empty line counts
// too, so this can exceed the number of complete records.
std::int32_t CountLines(const std::string& t) {
  std::int32_t count = 0;
  std::size_t i = 0;
  while (i < t.size()) {  // the end of the file has not been reached
    while (i < t.size() && IsBlank(t[i])) ++i;
    while (i < t.size() && t[i] != ',' && !IsLineEnd(t[i])) ++i;
    if (i < t.size()) {
      if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
      ++i;  // the delimiter is consumed with the entry
    }
    ++count;
  }
  return count;
}

// The leading number of an item, as the C library reads it.
float ItemValue(const std::string& item, bool& beyond) {
  std::size_t i = 0;
  std::string number;
  if (i < item.size() && (item[i] == '-' || item[i] == '+')) number += item[i++];
  bool digits = false;
  while (i < item.size() && std::isdigit(static_cast<unsigned char>(item[i]))) {
    number += item[i++];
    digits = true;
  }
  if (i < item.size() && item[i] == '.') {
    number += item[i++];
    while (i < item.size() && std::isdigit(static_cast<unsigned char>(item[i]))) {
      number += item[i++];
      digits = true;
    }
  }
  if (!digits) return 0.0f;
  // The exponent joins the number only if a digit follows, so "1e" reads as 1.
  if (i + 1 < item.size() && (item[i] == 'e' || item[i] == 'E')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (item[j] == '+' || item[j] == '-') exponent += item[j++];
    if (j < item.size() && std::isdigit(static_cast<unsigned char>(item[j]))) {
      while (j < item.size() && std::isdigit(static_cast<unsigned char>(item[j])))
        exponent += item[j++];
      number += exponent;
    }
  }
  errno = 0;
  const float v = std::strtof(number.c_str(), nullptr);
  // The collected text is only sign, digits, point and exponent, so infinity can only mean
  // overflow, as with "1e39". The flag is never reset; a tiny value such as "1e-50" does not set
  // it.
  if (std::isinf(v)) beyond = true;
  return v;
}

// Reads records from the start of the text, eight numbers each.
struct RecordReader {
  const std::string& t;
  std::size_t i = 0;
  bool beyond = false;

  bool Number(float& v) {
    while (i < t.size() && (IsBlank(t[i]) || IsLineEnd(t[i]))) ++i;
    if (i >= t.size()) return false;
    std::string item;
    while (i < t.size() && !IsBlank(t[i]) && !IsLineEnd(t[i]) && t[i] != ',') item += t[i++];
    // Just one delimiter goes with the item. In "1 ,2" the blank ends the 1, and the comma then
    // ends an empty item, giving 1, 0, 2.
    if (i < t.size()) ++i;
    v = ItemValue(item, beyond);
    return true;
  }
  // Line ends do not matter here: eight numbers may span lines. A record cut short returns false
  // and leaves both outputs unset.
  bool Record(float& date, float& cm) {
    float v[8];
    for (float& x : v)
      if (!Number(x)) return false;
    date = v[0];
    cm = v[4];
    return true;
  }
};

float Inches(float cm) { return static_cast<float>(static_cast<double>(cm) / 2.54); }

// Takes the value at fraction p of n values sorted largest first. For p = 0.5, n = 5 gives 2.5 and
// so slot 3; n = 4 gives exactly 2 and so the mean of slots 2 and 3.
float Pick(const std::vector<float>& V, std::int64_t n, float p) {
  auto slot = [&](std::int64_t i) {
    // At p = 1 the slot after the last value is asked for, so callers allocate two spare elements;
    // an index outside the vector reads as 0.
    return i >= 0 && i < static_cast<std::int64_t>(V.size()) ? V[i] : 0.0f;
  };
  const double product = static_cast<double>(p) * n;
  const float x = static_cast<float>(product);
  const auto k = static_cast<std::int64_t>(std::floor(product));
  // The product is compared in single precision: 0.1f times 10 is slightly above 1 but counts as
  // whole. 0.7f times 10 lies just below 7, so k is 6 and slot 7 is taken alone.
  if (static_cast<float>(k) != x) return slot(k + 1);
  return static_cast<float>((static_cast<double>(slot(k)) + slot(k + 1)) / 2);
}

// Turns the year's fraction into a day number: 1990.55 gives about 200.8, rounded to 201, which
// lies after day 181 and up to 212, so July.
int FindMonth(float ddate) {
  static const int kEnd[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const float Y = std::floor(ddate);
  // A year this large does not fit the 32-bit cast below.
  if (std::fabs(Y) >= 2147483648.0f) return 1;
  // Every fourth year is leap here, 1900 included.
  const int leap = static_cast<std::int32_t>(Y) % 4 == 0;
  int E[12];
  E[0] = 0;
  E[1] = kEnd[1];
  for (int i = 2; i <= 11; ++i) E[i] = kEnd[i] + leap;
  const float product = (ddate - Y) * static_cast<float>(365 + leap);
  const int d = static_cast<int>(std::nearbyint(product));
  if (d <= E[1]) return 1;
  if (d > E[11]) return 12;
  for (int i = 2; i <= 11; ++i)
    if (E[i - 1] < d && d <= E[i]) return i;
  return 12;
}

double Show3(float v) { return std::floor(static_cast<double>(v) * 1000 + 0.5) / 1000; }

bool AnyBeyond(const std::string& t, std::int64_t records) {
  RecordReader r{t};
  float v;
  // Number does the work; all eight numbers of a record are checked, not just the two that are
  // used.
  for (std::int64_t n = 0; n < records * 8 && r.Number(v); ++n) {
  }
  return r.beyond;
}

void Lookup(State& s) {
  if (s.text.lookup == LookupMode::ValueGivenPOE) {
    const float p = static_cast<float>(ValueOfText(s.text.txtPOE) / 100);
    s.text.txtProb = DoubleToText(Show3(Pick(s.FlowSample, s.LineCount, p)));
    return;
  }
  float q = static_cast<float>(ValueOfText(s.text.txtProb));
  // An empty or zero flow would be no useful threshold, so 0.125 replaces it and is shown in the
  // box.
  if (q == 0.0f) {
    q = 0.125f;
    s.text.txtProb = SingleToText(q);
  }
  // The sample descends, so this stops at the first rank whose flow is not above q, or at
  // LineCount. Rank 1 of 3 gives 33.3 percent.
  std::int64_t i = 1;
  while (i < s.LineCount && s.FlowSample[i] > q) ++i;
  const float r = static_cast<float>(static_cast<double>(i) / s.LineCount);
  s.text.txtPOE =
      SingleToText(static_cast<float>(std::floor(static_cast<double>(r) * 1000 + 0.5) / 10));
}

void MonthlyFlows(State& s, const std::string& t, std::int32_t Ik) {
  for (int m = 1; m <= 12; ++m) {
    s.LineCount = Ik;
    RecordReader reader{t};
    std::vector<float> collection(static_cast<std::size_t>(s.LineCount) + 2, 0.0f);
    std::int64_t count = 0;
    float date, cm;
    // Stops one short of the entry count, as both passes in Read do; PlotPOE goes up to the full
    // count.
    for (std::int64_t r = 1; r <= s.LineCount - 1 && reader.Record(date, cm); ++r)
      if (FindMonth(date) == m) collection[++count] = Inches(cm);
    std::vector<float> sample(static_cast<std::size_t>(count) + 2, 0.0f);
    for (std::int64_t i = 1; i <= count; ++i) sample[i] = collection[i];
    ShellSortLargestFirst(sample, count);
    const float p = static_cast<float>(ValueOfText(s.text.txtPOE) / 100);
    float v = Pick(sample, count, p);
    if (v < 0) v = 0;
    s.text.txtMonthlyDesignFlow[m - 1] = DoubleToText(Show3(v));
  }
}

ExceedanceTable PlotPOE(State& s, const std::string& t) {
  const std::int32_t n = CountLines(t);
  s.YearCount = static_cast<float>(n / 365.25);
  std::vector<float> sample(static_cast<std::size_t>(n) + 2, 0.0f);
  RecordReader reader{t};
  float date, cm;
  for (std::int64_t i = 1; i <= n && reader.Record(date, cm); ++i) sample[i] = Inches(cm);
  ShellSortLargestFirst(sample, n);
  ExceedanceTable table;
  table.n = n;
  table.lastPosition = n / 2 + 1;
  // The step grows with n so that rowCount stays within 32000 and fits its 16 bits: 31999 entries
  // give step 1, 32000 give step 2.
  table.step = n / 32000 + 1;
  table.rowCount = static_cast<std::int16_t>(std::nearbyint(static_cast<double>(n) / table.step));
  for (std::int64_t g = 1; g <= table.lastPosition; g += table.step)
    table.rows.push_back({sample[g], static_cast<float>(g * 200.0 / (2.0 * n + 1))});
  return table;
}

bool Refused(const std::string& t, std::int64_t records, const std::string& poeText,
             LookupMode mode) {
  if (mode == LookupMode::ValueGivenPOE) {
    const double percent = ValueOfText(poeText);
    // Written as a negation so that NaN is refused as well.
    if (!(percent >= 0 && percent <= 100)) return true;
  }
  const std::int32_t count = CountLines(t);
  RecordReader reader{t};
  float date, cm;
  if (count == 0 || !reader.Record(date, cm)) return true;
  // Covers the larger of the caller's record count and the entry count, since Recalculate may read
  // more records than this text has entries.
  return AnyBeyond(t, std::max<std::int64_t>(records, count));
}

}  // namespace

std::optional<ExceedanceTable> Read(State& s, const std::string& t) {
  if (Refused(t, 0, s.text.txtPOE, s.text.lookup)) return std::nullopt;
  State next = s;
  next.file = t;
  const std::int32_t count = CountLines(t);
  next.YearCount = static_cast<float>(count / 365.25);
  next.LineCount = count;
  next.text.txtNoOfPoints = IntegerToText(count);

  // First pass: the flow days.
  std::vector<float> sample(static_cast<std::size_t>(count) + 2, 0.0f);
  {
    RecordReader reader{t};
    std::int64_t flowDays = 0;
    float total = 0, date, cm;
    for (std::int64_t r = 1; r <= count - 1 && reader.Record(date, cm); ++r) {
      const float flow = Inches(cm);
      if (flow > 0) {
        total = total + flow;
        sample[++flowDays] = flow;
      }
    }
    const float mean = static_cast<float>(static_cast<double>(total) / next.YearCount);
    // The sum or the division may overflow; s is still untouched here.
    if (!std::isfinite(mean)) return std::nullopt;
    next.text.txtStDev = DoubleToText(std::floor(static_cast<double>(mean) * 100 + 0.5) / 100);
    ShellSortLargestFirst(sample, flowDays);
    next.text.txtMax = DoubleToText(Show3(sample[1]));
    next.text.txtFlowDays = IntegerToText(flowDays);
    next.text.txtAvg = DoubleToText(Show3(Pick(sample, flowDays, 0.5f)));
  }
  // Second pass: every day.
  next.FlowSample.assign(static_cast<std::size_t>(count) + 2, 0.0f);
  {
    RecordReader reader{t};
    float date, cm;
    for (std::int64_t r = 1; r <= count - 1 && reader.Record(date, cm); ++r)
      next.FlowSample[r] = Inches(cm);
    // Slot count keeps its 0, while Lookup still divides by the full count.
    ShellSortLargestFirst(next.FlowSample, count - 1);
  }
  Lookup(next);
  MonthlyFlows(next, t, next.LineCount);
  ExceedanceTable table = PlotPOE(next, t);
  s = next;
  return table;
}

std::optional<ExceedanceTable> Recalculate(State& s, const std::string& t) {
  // This must come first: the steps after it write straight into s.
  if (Refused(t, s.LineCount - 1, s.text.txtPOE, s.text.lookup)) return std::nullopt;
  Lookup(s);
  MonthlyFlows(s, t, s.LineCount);
  s.file = t;
  return PlotPOE(s, t);
}

}  // namespace drainedf::reference
