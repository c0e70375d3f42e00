// The report's options through its three forms: for every option, the text
// lines, the JSON (parsed back) and the CSV carry the same figures to the
// digit, file by file, whatever else a batch holds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "commands/comparison.h"
#include "commands/comparison_table.h"
#include "commands/result_lines.h"
#include "report/report_run.h"
#include "report/report_text.h"
#include "test_files.h"

namespace drainedf {
namespace {

using nlohmann::json;

// Runs the report on the same input as text, JSON and CSV and checks the three against each other,
// with the text as the reference. Blocks cuts the text into one label map per file;
// ExpectJsonOfBlock looks up the JSON's figures in that map, and ExpectedCell works out from it
// what a CSV cell must hold. The forms are matched by position: block k goes with JSON object k
// and CSV row k + 1. The last tests compare the curve's band in text and JSON, a batch with its
// files run alone, and the comparison's CSV with the report's.
const std::string kFixtures = DRAINEDF_FIXTURES;
const std::string kSixDays = kFixtures + "/six_days.plt";
const std::string kSample = kFixtures + "/../../examples/sample.plt";
const std::string kMeasured = kFixtures + "/../../examples/measured.csv";

// One file's block of the text form: its lines by label (the notes apart).
struct Block {
  // Keyed by the full label, unit included, as in "Maximum Daily flow (in)", so a lookup with the
  // wrong unit finds nothing.
  std::map<std::string, std::string> lines;
  std::vector<std::string> notes;

  bool Has(const std::string& label) const { return lines.count(label) > 0; }
  // A missing label is recorded as a failure without ending the test, and the caller goes on with
  // an empty string. That string is static because the result is a reference and must outlive the
  // call.
  const std::string& At(const std::string& label) const {
    const auto at = lines.find(label);
    if (at == lines.end()) ADD_FAILURE() << "no line " << label;
    static const std::string none;
    return at == lines.end() ? none : at->second;
  }
};

// A "File" line opens a new block and is then stored in it like any other line. The text has to
// begin with one, since the other lines go into the last block opened.
std::vector<Block> Blocks(const std::string& text) {
  std::vector<Block> blocks;
  for (const auto& [label, value] : TextLines(text)) {
    if (label == "File") blocks.emplace_back();
    if (label == "Note") {
      blocks.back().notes.push_back(value);
    } else {
      // emplace keeps the first value when a label comes twice in a block, so the repeat shows up
      // here as a failure and does not silently replace a figure.
      EXPECT_TRUE(blocks.back().lines.emplace(label, value).second) << "twice: " << label;
    }
  }
  return blocks;
}

// Keeps empty parts: "a,,b" by "," gives three parts, and an empty string gives one empty part.
// The separator must not be empty, or the position would never advance.
std::vector<std::string> Split(const std::string& s, const std::string& by) {
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    const std::size_t next = s.find(by, at);
    // On the last part next is npos, so the count is huge and substr cuts it at the end of the
    // string.
    parts.push_back(s.substr(at, next - at));
    if (next == std::string::npos) return parts;
    at = next + by.size();
  }
}

// A figure of the text against its JSON: the same number, or "-" for null.
void ExpectNumber(const std::string& text, const json& j, const std::string& what) {
  if (text == "-") {
    EXPECT_TRUE(j.is_null()) << what << ": " << j;
    return;
  }
  // A failed ASSERT leaves this helper alone; the caller carries on with its next figure.
  ASSERT_TRUE(j.is_number()) << what << ": " << j << " for " << text;
  // Compared without a tolerance: both forms must print digits that read back as the same double,
  // so rounding in one form alone fails.
  EXPECT_EQ(std::stod(text), j.get<double>()) << what;
}

// "0.11 to 0.128" (or "-") against [0.11, 0.128] (or null).
void ExpectPair(const std::string& text, const json& j, const std::string& what) {
  if (text == "-") {
    EXPECT_TRUE(j.is_null()) << what;
    return;
  }
  const std::vector<std::string> bounds = Split(text, " to ");
  // Both sizes are asserted before the bounds are indexed.
  ASSERT_EQ(bounds.size(), 2u) << what << ": " << text;
  ASSERT_TRUE(j.is_array() && j.size() == 2) << what << ": " << j;
  ExpectNumber(bounds[0], j[0], what);
  ExpectNumber(bounds[1], j[1], what);
}

// "empirical 0.36, Gumbel 0.351 (0.319 to 0.375), GEV 0.349": per fit the
// level and its interval ("-" where there is none).
struct Levels {
  std::string level[3];
  // Starts as "-", so a fit printed without brackets is later expected to be null in the JSON.
  std::string interval[3] = {"-", "-", "-"};
};
Levels LevelsOf(const std::string& value) {
  Levels l;
  // Splitting on ", " does not cut an interval in two, because its bounds are joined by " to ".
  const std::vector<std::string> fits = Split(value, ", ");
  EXPECT_EQ(fits.size(), 3u) << value;
  const char* names[] = {"empirical ", "Gumbel ", "GEV "};
  // Bounded by the parts found as well, since the size check above does not stop the function.
  for (std::size_t f = 0; f < 3 && f < fits.size(); ++f) {
    // rfind from position 0 is a test for a prefix: the fits must come in this order, because the
    // index f stands for the fit from here on.
    EXPECT_EQ(fits[f].rfind(names[f], 0), 0u) << value;
    std::string rest = fits[f].substr(std::string(names[f]).size());
    const std::size_t open = rest.find(" (");
    if (open != std::string::npos) {
      // Takes off " (" in front and ")" behind, three characters in all. For "0.351 (0.319 to
      // 0.375)" the size is 22 and open is 5, so 14 characters are kept: "0.319 to 0.375".
      l.interval[f] = rest.substr(open + 2, rest.size() - open - 3);
      rest = rest.substr(0, open);
    }
    l.level[f] = rest;
  }
  return l;
}

// Gives the value after the first "--units", or inches without one. The result is used to build
// both the text labels and the JSON keys.
std::string Unit(const std::vector<std::string>& options) {
  for (std::size_t i = 0; i + 1 < options.size(); ++i)
    if (options[i] == "--units") return options[i + 1];
  return "in";
}

// The JSON object of a file against its text block.
void ExpectJsonOfBlock(const Block& b, const json& j, const std::string& u) {
  // With "in", a key such as "annual_design_flow" becomes "annual_design_flow_in_per_day", and its
  // text label ends in "(in/day)".
  const std::string per = "_" + u + "_per_day";
  const std::string flow = "(" + u + "/day)";
  // A refused file has no figures to compare, so its message is the whole check.
  if (b.Has("Error")) {
    EXPECT_EQ(j["error"], b.At("Error"));
    return;
  }
  ExpectNumber(b.At("Number of Days"), j["days"], "days");
  ExpectNumber(b.At("Number of Flow Days"), j["flow_days"], "flow days");
  ExpectNumber(b.At("Maximum Daily flow (" + u + ")"), j["max_daily_flow_" + u], "max");
  // The label says average and the key says median; the two must still carry the same figure.
  ExpectNumber(b.At("Average Daily Flow (" + u + ")"), j["median_flow_day_flow_" + u], "median");
  // With a season, the seasonal mean takes the place of the annual one, and the JSON must not
  // carry the annual key beside it.
  if (b.Has("Season")) {
    ExpectNumber(b.At("Mean Seasonal Flow (" + u + ")"), j["mean_seasonal_flow_" + u], "mean");
    EXPECT_FALSE(j.contains("mean_annual_flow_" + u));
  } else {
    ExpectNumber(b.At("Mean Annual Flow (" + u + ")"), j["mean_annual_flow_" + u], "mean");
  }
  ExpectNumber(b.At("P.O.E. (%)"), j["poe_percent"], "poe");
  ExpectNumber(b.At("Annual Design Flow " + flow), j["annual_design_flow" + per], "design");
  for (std::size_t m = 0; m < 12; ++m)
    ExpectNumber(b.At(kMonthNames[m]), j["monthly_design_flows" + per][m], kMonthNames[m]);
  // Compares the whole array, so the number of notes and their order count too.
  EXPECT_EQ(j["notes"], json(b.notes));

  // Comparing the two presences catches a section missing from either form; the figures are then
  // compared when the JSON has the section. Events, measured and agreement below work the same
  // way.
  EXPECT_EQ(j.contains("interval"), b.Has("Interval Years"));
  if (j.contains("interval")) {
    const json& i = j["interval"];
    ExpectNumber(b.At("Interval Confidence (%)"), i["confidence_percent"], "confidence");
    ExpectNumber(b.At("Interval Replicates"), i["replicates"], "replicates");
    ExpectNumber(b.At("Interval Seed"), i["seed"], "seed");
    ExpectNumber(b.At("Interval Years"), i["years"], "years");
    // The annual interval is either one of the P.O.E. or one of the design flow; the line found in
    // the text decides which JSON key is read. The monthly intervals are checked in both cases.
    if (b.Has("P.O.E. Interval (%)")) {
      ExpectPair(b.At("P.O.E. Interval (%)"), i["poe_percent"], "poe interval");
    } else {
      ExpectPair(b.At("Annual Design Flow Interval " + flow), i["annual_design_flow" + per],
                 "annual interval");
    }
    for (std::size_t m = 0; m < 12; ++m)
      ExpectPair(b.At(std::string(kMonthNames[m]) + " Interval " + flow),
                 i["monthly_design_flows" + per][m], kMonthNames[m]);
  }

  EXPECT_EQ(j.contains("events"), b.Has("Plotting Position"));
  if (j.contains("events")) {
    const json& e = j["events"];
    ExpectNumber(b.At("Year Start Month"), e["year_start_month"], "year start");
    EXPECT_EQ(e["plotting_position"], b.At("Plotting Position"));
    for (const json& d : e["durations"]) {
      const std::string days = std::to_string(d["days"].get<int>()) + "-Day";
      const json& maxima = d["annual_maxima" + per];
      const json& years = d["years"];
      // The maxima and the years are parallel lists. Equal sizes also make maxima[0] below valid
      // once the years are known not to be empty.
      ASSERT_EQ(maxima.size(), years.size());
      const std::string summary = b.At(days + " Annual Maxima " + flow);
      if (years.empty()) {
        EXPECT_EQ(summary, "no year");
      } else {
        // "30 years (1961 to 1990), largest 0.408, smallest 0.163"
        EXPECT_EQ(summary.substr(0, summary.find(' ')), std::to_string(years.size()));
        // The first year is looked for with its opening bracket and the last with its closing one,
        // in two searches, so a single year in brackets passes as well.
        EXPECT_NE(summary.find("(" + std::to_string(years.front().get<int>())), std::string::npos);
        EXPECT_NE(summary.find(std::to_string(years.back().get<int>()) + ")"), std::string::npos);
        double largest = maxima[0], smallest = maxima[0];
        for (const json& v : maxima) {
          largest = std::max(largest, v.get<double>());
          smallest = std::min(smallest, v.get<double>());
        }
        const std::vector<std::string> parts = Split(summary, ", ");
        ASSERT_EQ(parts.size(), 3u) << summary;
        // Skips "largest ", 8 characters, and on the next line "smallest ", 9 characters, to reach
        // the number.
        EXPECT_EQ(std::stod(parts[1].substr(8)), largest) << summary;
        EXPECT_EQ(std::stod(parts[2].substr(9)), smallest) << summary;
      }
      // Joins the years as the text does, as in "1961, 1975". With no year left out the text has
      // no such line, which counts as the empty string here.
      std::string leftOut;
      for (const json& y : d["years_left_out"])
        leftOut += (leftOut.empty() ? "" : ", ") + std::to_string(y.get<int>());
      EXPECT_EQ(b.Has(days + " Years Left Out") ? b.At(days + " Years Left Out") : "", leftOut);
      const json& periods = e["return_periods_years"];
      for (std::size_t t = 0; t < periods.size(); ++t) {
        // A stream prints 2.0 as "2", which gives a label like "1-Day 2-Year Flow (in/day)";
        // std::to_string would give "2.000000" and match no line.
        std::ostringstream T;
        T << periods[t].get<double>();
        const Levels l = LevelsOf(b.At(days + " " + T.str() + "-Year Flow " + flow));
        const json& levels = d["return_levels" + per];
        ExpectNumber(l.level[0], levels["empirical"][t], days + " empirical");
        ExpectNumber(l.level[1], levels["gumbel"][t], days + " gumbel");
        ExpectNumber(l.level[2], levels["gev"][t], days + " gev");
        // The empirical level has no interval in any run, so brackets after it are an error.
        EXPECT_EQ(l.interval[0], "-");
        // Levels carry intervals exactly when the report as a whole has its interval section.
        EXPECT_EQ(d.contains("return_level_intervals" + per), j.contains("interval"));
        if (!d.contains("return_level_intervals" + per)) continue;
        const json& intervals = d["return_level_intervals" + per];
        ExpectPair(l.interval[1], intervals["gumbel"][t], days + " gumbel interval");
        ExpectPair(l.interval[2], intervals["gev"][t], days + " gev interval");
      }
    }
  }

  EXPECT_EQ(j.contains("measured"), b.Has("Days Present"));
  if (j.contains("measured")) {
    const json& m = j["measured"];
    ExpectNumber(b.At("Days Present"), m["days_present"], "present");
    ExpectNumber(b.At("Days Missing"), m["days_missing"], "missing");
    EXPECT_EQ(m["flow_unit"], b.At("Flow Unit"));
    // A null area is printed as "-", the same sign as for a missing figure.
    EXPECT_EQ(m["area"].is_null() ? "-" : m["area"].get<std::string>(), b.At("Drained Area"));
    for (const json& y : m["completeness"])
      EXPECT_EQ(b.At("Completeness " + std::to_string(y["year"].get<int>())),
                std::to_string(y["present"].get<int>()) + " of "
                    + std::to_string(y["days"].get<int>()) + " days");
  }

  EXPECT_EQ(j.contains("agreement"), b.Has("Observed File"));
  if (j.contains("agreement")) {
    const json& a = j["agreement"];
    EXPECT_EQ(a["observed_file"], b.At("Observed File"));
    ExpectNumber(b.At("Paired Days"), a["paired_days"], "paired");
    ExpectNumber(b.At("NSE"), a["nse"], "nse");
    ExpectNumber(b.At("KGE"), a["kge"], "kge");
    ExpectNumber(b.At("PBIAS (%)"), a["pbias_percent"], "pbias");
    ExpectNumber(b.At("Annual Design Flow Difference " + flow),
                 a["annual_design_flow_difference" + per], "difference");
  }
}

// What a CSV column holds by the text block: every column has a rule.
std::string ExpectedCell(const Block& b, const std::string& column) {
  // In a refused file's row, the checked columns other than "Error" must be empty.
  if (b.Has("Error")) {
    if (column == "File" || column == "Period From" || column == "Period To" || column == "Season"
        || column == "Notes")
      return "\x01";  // not checked
    return column == "Error" ? b.At("Error") : "";
  }
  if (column == "Notes") return JoinedNotes(b.notes);
  if (column == "Error") return "";
  if (column == "Period From" || column == "Period To") {
    const std::vector<std::string> ends = Split(b.At("Period"), " to ");
    const std::string end = ends[column == "Period From" ? 0 : 1];
    // An end whose wording contains "record" is not a given date, and its CSV cell is empty.
    return end.find("record") == std::string::npos ? end : "";
  }
  if (b.Has(column)) return b.At(column);
  // "<figure> Lower (unit)": the bound of "<figure> Interval (unit)"; for a
  // level, of its line.
  for (const char* bound : {" Lower", " Upper"}) {
    const std::size_t at = column.find(bound);
    if (at == std::string::npos) continue;
    const bool lower = std::string(bound) == " Lower";
    std::string interval = column;
    // Turns "Annual Design Flow Lower (in/day)" into "Annual Design Flow Interval (in/day)", the
    // label of the line that holds both bounds.
    interval.replace(at, std::string(bound).size(), " Interval");
    const auto pick = [lower](const std::string& pair) {
      // From "0.11 to 0.128" the lower bound is "0.11" and the upper "0.128"; without an interval
      // both cells hold "-".
      return pair == "-" ? pair : Split(pair, " to ")[lower ? 0 : 1];
    };
    if (b.Has(interval)) return pick(b.At(interval));
    // Finds the space before the fit's name. In "1-Day 100-Year Gumbel Lower (in/day)" the name is
    // then "Gumbel", and the line sought is "1-Day 100-Year Flow (in/day)", whose brackets after
    // Gumbel hold the bounds.
    const std::size_t fit = column.rfind(' ', at - 1);
    const std::string name = column.substr(fit + 1, at - fit - 1);  // Gumbel or GEV
    std::string line =
        column.substr(0, fit) + " Flow" + column.substr(at + std::string(bound).size());
    if (!b.Has(line)) return "\x02 " + column;
    return pick(LevelsOf(b.At(line)).interval[name == "Gumbel" ? 1 : 2]);
  }
  for (const char* fit : {" Empirical", " Gumbel", " GEV"}) {
    const std::size_t at = column.find(fit);
    if (at == std::string::npos) continue;
    std::string line = column;
    // One text line holds all three fits, so "1-Day 2-Year GEV (in/day)" leads to "1-Day 2-Year
    // Flow (in/day)", and f picks the level.
    line.replace(at, std::string(fit).size(), " Flow");
    const int f = std::string(fit) == " Empirical" ? 0 : std::string(fit) == " Gumbel" ? 1 : 2;
    return b.Has(line) ? LevelsOf(b.At(line)).level[f] : "\x02 " + column;
  }
  // A year left out has a line; none, an empty cell.
  if (column.find("-Day Years Left Out") != std::string::npos) return "";
  // "N-Day Years": the count of the annual maxima's line.
  const std::size_t years = column.find("-Day Years");
  // "-Day Years" has 10 characters; the column must end right after it, so longer names with the
  // same words are not taken for the count.
  if (years != std::string::npos && years + 10 == column.size()) {
    const std::string days = column.substr(0, years) + "-Day";
    // Searched by prefix because the label goes on with the unit. "30 years (1961 to 1990), ..."
    // gives "30", and "no year" gives "0".
    for (const auto& [label, value] : b.lines)
      if (label.rfind(days + " Annual Maxima", 0) == 0)
        return value == "no year" ? "0" : value.substr(0, value.find(' '));
  }
  // A plot file among measured records: empty measured cells.
  for (const char* measured : {"Days Present", "Days Missing", "Flow Unit", "Drained Area"})
    if (column == measured && !b.Has("Days Present")) return "";
  return "\x02 " + column;  // no rule: fails below
}

struct FormsCase {
  const char* name;
  std::vector<std::string> files;  // "sample", "six", "measured", "gone"
  std::vector<std::string> options;
};

void PrintTo(const FormsCase& c, std::ostream* os) { *os << c.name; }

class FormsAgree : public testing::TestWithParam<FormsCase> {};

TEST_P(FormsAgree, TextJsonAndCsvCarryTheSameFigures) {
  const TempDir dir;
  std::vector<std::string> args;
  // Any name other than the three listed becomes a path in the empty temporary directory, so the
  // file cannot be opened.
  for (const std::string& f : GetParam().files)
    args.push_back(f == "sample"     ? kSample
                   : f == "six"      ? kSixDays
                   : f == "measured" ? kMeasured
                                     : dir.Path("gone.plt"));
  for (std::string o : GetParam().options) args.push_back(o == "MEASURED" ? kMeasured : o);
  const ReportRun text = Report(args);
  args.push_back("--json");
  const ReportRun asJson = Report(args);
  // Replaces "--json", so the three runs differ in nothing but the form asked for.
  args.back() = "--csv";
  const ReportRun csv = Report(args);
  // The exit status and the messages must not depend on the form, even when a file is refused.
  EXPECT_EQ(asJson.status, text.status);
  EXPECT_EQ(csv.status, text.status);
  EXPECT_EQ(asJson.err, text.err);
  EXPECT_EQ(csv.err, text.err);

  const std::vector<Block> blocks = Blocks(text.out);
  // Asserted because the loop below indexes the files, the blocks and the rows by the same k.
  ASSERT_EQ(blocks.size(), GetParam().files.size()) << text.out;
  json objects = json::parse(asJson.out);
  // A single file may come as a bare object; wrapping it lets one loop serve both cases.
  if (!objects.is_array()) objects = json::array({objects});
  const auto rows = ParseCsv(csv.out);
  // One row more than the files: row 0 holds the column names.
  ASSERT_EQ(rows.size(), blocks.size() + 1);
  const std::string u = Unit(GetParam().options);
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    SCOPED_TRACE(GetParam().files[k]);
    ExpectJsonOfBlock(blocks[k], objects[k], u);
    ASSERT_EQ(rows[k + 1].size(), rows[0].size());
    for (std::size_t c = 0; c < rows[0].size(); ++c) {
      const std::string expected = ExpectedCell(blocks[k], rows[0][c]);
      if (expected == "\x01") continue;
      EXPECT_EQ(rows[k + 1][c], expected) << rows[0][c];
    }
  }
}

// The cases do not state which sections their options bring; the checks compare presence between
// the forms. A new option needs a case here and, if it adds a column, a rule in ExpectedCell. The
// case name becomes part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Options, FormsAgree,
    testing::Values(
        FormsCase{"Plain", {"sample"}, {}},
        FormsCase{"WrappingSeason", {"sample"}, {"--season", "11-3"}},
        FormsCase{"OneMonthInMillimetres", {"sample"}, {"--season", "6-6", "--units", "mm"}},
        FormsCase{"Period", {"sample"}, {"--from", "1970", "--to", "1985"}},
        FormsCase{"Events", {"sample"}, {"--events"}},
        FormsCase{"EventOptions",
                  {"sample"},
                  {"--durations", "1,4,30", "--return-periods", "2,20,1000", "--plotting-position",
                   "hazen", "--year-start", "10"}},
        FormsCase{"EventsOfOneYear", {"six"}, {"--events", "--plotting-position", "cunnane"}},
        FormsCase{"Intervals",
                  {"sample"},
                  {"--interval", "--confidence", "80", "--replicates", "200", "--seed", "7"}},
        FormsCase{"IntervalsOfAFlowLookedUp", {"sample"}, {"--flow", "0.1", "--replicates", "100"}},
        FormsCase{"IntervalsOfFewYears", {"sample"}, {"--from", "1985", "--seed", "0"}},
        FormsCase{"NoIntervalForOneYear", {"six"}, {"--interval"}},
        FormsCase{"IntervalsEventsSeasonMillimetres",
                  {"sample"},
                  {"--interval", "--replicates", "100", "--events", "--season", "4-10", "--units",
                   "mm", "--plotting-position", "gringorten"}},
        FormsCase{"Measured", {"measured"}, {"--area", "16ha"}},
        FormsCase{"MeasuredWithEventsAndIntervals",
                  {"measured"},
                  {"--area", "16ha", "--events", "--interval", "--replicates", "100"}},
        FormsCase{"Agreement", {"sample"}, {"--observed", "MEASURED", "--area", "16ha"}},
        FormsCase{"AgreementOfAFlowLookedUp",
                  {"sample"},
                  {"--observed", "MEASURED", "--area", "16ha", "--flow", "0.05", "--units", "mm"}},
        FormsCase{"Batch",
                  {"sample", "measured", "six", "gone"},
                  {"--season", "11-3", "--events", "--interval", "--replicates", "100", "--area",
                   "16ha", "--observed", "MEASURED", "--year-start", "10"}}),
    [](const testing::TestParamInfo<FormsCase>& test) { return std::string(test.param.name); });

// With --curve and intervals, the band follows the curve: in text a "Band"
// line and one "poe,lower,upper" row per point, in JSON the same triples.
TEST(ReportBand, IsTheSameInTextAndJson) {
  const std::vector<std::string> args = {kSample, "--interval", "--replicates", "100", "--curve"};
  const std::string text = Report(args).out;
  std::vector<std::string> withJson = args;
  withJson.push_back("--json");
  const json band = json::parse(Report(withJson).out)["interval"]["band_in_per_day"];
  ASSERT_EQ(band.size(), 100u);
  const std::size_t at = text.find("\nBand: 100 rows\n");
  ASSERT_NE(at, std::string::npos);
  // The heading with its two line breaks has 16 characters, so reading starts at the first row.
  std::istringstream rows(text.substr(at + 16));
  std::string row;
  for (std::size_t i = 0; i < band.size(); ++i) {
    ASSERT_TRUE(std::getline(rows, row));
    const std::vector<std::string> cells = Split(row, ",");
    ASSERT_EQ(cells.size(), 3u) << row;
    for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(std::stod(cells[c]), band[i][c].get<double>());
  }
  // The band ends the text: a line after its last row fails.
  EXPECT_FALSE(std::getline(rows, row));
  // Pins the two ends of the curve, 0.5 and 50 percent, which a comparison of the forms with each
  // other would not notice shifting.
  EXPECT_EQ(band[0][0], 0.5);
  EXPECT_EQ(band[99][0], 50);
  // Without --curve, no band.
  EXPECT_EQ(Report({kSample, "--interval", "--replicates", "100"}).out.find("Band"),
            std::string::npos);
}

// In a batch, each file's figures are those of the file alone: the same
// JSON object, whatever the other files and the threads they take.
TEST(BatchReport, EachFileAsAloneWithSeasonsEventsMeasuredAndIntervals) {
  const TempDir dir;
  const std::vector<std::string> options = {"--season",     "11-3",       "--events", "--interval",
                                            "--replicates", "100",        "--area",   "16ha",
                                            "--json",       "--observed", kMeasured};
  const std::vector<std::string> files = {kSample, kMeasured, kSixDays, dir.Path("gone.plt")};
  std::vector<std::string> args = files;
  // The files come first and the options after, the same order as in the runs of one file below.
  args.insert(args.end(), options.begin(), options.end());
  const ReportRun batch = Report(args);
  // One refused file makes the status of the whole batch 1, though the others are still reported.
  EXPECT_EQ(batch.status, 1);
  const json all = json::parse(batch.out);
  ASSERT_EQ(all.size(), files.size());
  // Stops before the last file, the missing one, whose entry is checked for an error after the
  // loop.
  for (std::size_t k = 0; k + 1 < files.size(); ++k) {
    std::vector<std::string> alone = {files[k]};
    alone.insert(alone.end(), options.begin(), options.end());
    EXPECT_EQ(all[k], json::parse(Report(alone).out)) << files[k];
  }
  EXPECT_TRUE(all.back().contains("error"));
}

// The window saves its comparison with the report's writer: the same rows
// of the same files give the report's CSV byte for byte.
TEST(ComparisonCsv, IsTheReportsCsv) {
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, {"--from", "1970", "--units", "mm"}, {"--flow", "0.05"}}) {
    CompareSettings settings;
    // Looks for the option's name alone. The values set below repeat those in the list above by
    // hand, so both places must be changed together.
    const auto has = [&](const char* o) {
      return std::find(options.begin(), options.end(), o) != options.end();
    };
    if (has("--from")) settings.options.period.first = 1970;
    if (has("--units")) settings.options.unit = FlowUnit::Millimetres;
    if (has("--flow")) {
      settings.lookup = LookupMode::POEGivenValue;
      settings.txtProb = "0.05";
    }
    // The window's rows: the main record's result, then the compared ones.
    Workbench main;
    // The settings go in before the read, since the result taken from it is the first row of the
    // comparison.
    main.Options() = settings.options;
    main.Text().lookup = settings.lookup;
    main.Text().txtProb = settings.txtProb;
    const CommandOutcome read = main.Read(kSample);
    ASSERT_TRUE(read.Ran());
    Comparison comparison;
    // The second file is read with the settings of the first result, as the report applies one set
    // of options to all its files.
    ASSERT_TRUE(comparison.Add(kSixDays, SettingsOf(read.result)).Ran());
    std::vector<RecordResult> rows = {read.result};
    // Moves the results out of the comparison, which is not used again in this round.
    for (RecordResult& r : comparison.Results()) rows.push_back(std::move(r));

    // The same order as the rows, the sample before the six days; the comparison is of whole
    // strings, so swapped files would fail.
    std::vector<std::string> args = {kSample, kSixDays, "--csv"};
    args.insert(args.end(), options.begin(), options.end());
    EXPECT_EQ(ComparisonCsv(rows), Report(args).out);
  }
}

}  // namespace
}  // namespace drainedf
