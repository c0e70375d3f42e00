/*
 * Turns the words of the command line into a CommandLine: a window, a report, help, the version or
 * a usage error with its reason. ParseCommandLine looks for help and version first, then SortOut
 * splits the words into files and raw option texts by the kOptions table. The combinations are
 * checked next, and Values last converts the texts into ReportOptions. Errors travel as optional
 * strings, where nothing means success, and the first one found ends the work.
 */
#include "report/command_line.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "analysis/season.h"
#include "analysis/visible_text.h"

namespace drainedf {
namespace {

// The number of an option is its row in kOptions and its place in the arrays of Words. A new
// option has to go at the same place here and in the table.
enum class Option : std::size_t {
  Report,
  Poe,
  Flow,
  From,
  To,
  Season,
  YearStart,
  Units,
  Interval,
  Confidence,
  Replicates,
  Seed,
  Events,
  Durations,
  ReturnPeriods,
  PlottingPosition,
  Observed,
  Measured,
  DateColumn,
  TimeColumn,
  FlowColumn,
  FlowUnit,
  Area,
  Missing,
  Json,
  Csv,
  Html,
  Curve,
};

struct OptionRule {
  Option option;
  std::string_view name;
  std::string_view value;  // what the value stands for; empty for a flag
};

// Rows stand in the order of Option, because RuleOf indexes the table without searching. The third
// column also steers parsing: where it is empty, SortOut takes no value for the option.
constexpr OptionRule kOptions[] = {
    {Option::Report, "--report", ""},
    {Option::Poe, "--poe", "PERCENT"},
    {Option::Flow, "--flow", "FLOW"},
    {Option::From, "--from", "YEAR"},
    {Option::To, "--to", "YEAR"},
    {Option::Season, "--season", "FIRST-LAST"},
    {Option::YearStart, "--year-start", "MONTH"},
    {Option::Units, "--units", "in|mm"},
    {Option::Interval, "--interval", ""},
    {Option::Confidence, "--confidence", "C"},
    {Option::Replicates, "--replicates", "R"},
    {Option::Seed, "--seed", "S"},
    {Option::Events, "--events", ""},
    {Option::Durations, "--durations", "DAYS"},
    {Option::ReturnPeriods, "--return-periods", "YEARS"},
    {Option::PlottingPosition, "--plotting-position", "NAME"},
    {Option::Observed, "--observed", "FILE"},
    {Option::Measured, "--measured", ""},
    {Option::DateColumn, "--date-column", "C"},
    {Option::TimeColumn, "--time-column", "C"},
    {Option::FlowColumn, "--flow-column", "C"},
    {Option::FlowUnit, "--flow-unit", "U"},
    {Option::Area, "--area", "A"},
    {Option::Missing, "--missing", "CODE"},
    {Option::Json, "--json", ""},
    {Option::Csv, "--csv", ""},
    {Option::Html, "--html", ""},
    {Option::Curve, "--curve", ""},
};
constexpr std::size_t kOptionCount = std::size(kOptions);

const OptionRule& RuleOf(Option o) { return kOptions[static_cast<std::size_t>(o)]; }
std::string NameOf(Option o) { return std::string(RuleOf(o).name); }

// Names match in full, so "--rep" does not find "--report". The pointer leads into the constant
// table and stays valid.
const OptionRule* Named(std::string_view name) {
  for (const OptionRule& rule : kOptions)
    if (rule.name == name) return &rule;
  return nullptr;
}

// A lone "-" counts as a file, while "-5" counts as an option unless it stands where a value is
// expected.
bool IsOptionWord(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

std::string Quoted(std::string_view value) { return "\"" + VisibleText(value) + "\""; }

// The words of the command line sorted out: the files, and each option
// given with its value (the last one given; a value option given twice is
// an error).
struct Words {
  std::vector<std::string> files;
  std::vector<Option> order;  // each option once, in the order first given
  std::array<std::optional<std::string>, kOptionCount> values;
  std::array<bool, kOptionCount> given{};

  bool Has(Option o) const { return given[static_cast<std::size_t>(o)]; }
  // Dereferences without a test, so it may be asked only for an option that takes a value and was
  // given.
  const std::string& Value(Option o) const { return *values[static_cast<std::size_t>(o)]; }
};

// Sorts the words out; the error says what is wrong with them.
std::optional<std::string> SortOut(const std::vector<std::string>& args, Words& w) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // Everything after "--" is a file, even words that begin with a dash, so the sorting ends
    // here.
    if (word == "--") {
      w.files.insert(w.files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (!IsOptionWord(word)) {
      w.files.push_back(word);
      continue;
    }
    const std::size_t equals = word.find('=');
    // Without an equals sign find gives npos and the name is the whole word. "--poe=10" splits
    // into "--poe" and "10".
    const std::string_view name = std::string_view(word).substr(0, equals);
    const OptionRule* rule = Named(name);
    // The hint about files is added for a word with a single dash, such as "-data.csv", and left
    // out for one that begins with two.
    if (!rule)
      return "there is no option " + Quoted(name)
             + (word.rfind("--", 0) == 0 ? "" : " (a file that begins with - follows --)");
    const auto at = static_cast<std::size_t>(rule->option);
    std::optional<std::string> value;
    if (equals != std::string::npos) {
      if (rule->value.empty()) return std::string(rule->name) + " takes no value";
      // "--poe=" gives an empty text, which differs from no value at all; whether it is acceptable
      // is left to Values.
      value = word.substr(equals + 1);
    } else if (!rule->value.empty()) {
      // The next word is taken as the value whatever it looks like, so "--flow -5" works and
      // "--poe --json" makes "--json" the value. Only "--" or the end of the line counts as a
      // missing value.
      if (i + 1 == args.size() || args[i + 1] == "--")
        return std::string(rule->name) + " needs a value: " + std::string(rule->name) + " "
               + std::string(rule->value);
      // Moves the loop past the value, which would otherwise be read again as a file or an option.
      value = args[++i];
    }
    // A flag may be repeated without harm; two values for one option would leave it unclear which
    // is meant.
    if (value && w.given[at]) return std::string(rule->name) + " is given twice";
    if (!w.given[at]) w.order.push_back(rule->option);
    w.given[at] = true;
    w.values[at] = std::move(value);
  }
  return std::nullopt;
}

// A plain decimal number whose value is a whole number within the 32-bit
// range ("10", "1e1", "10.0").
std::optional<std::int64_t> WholeNumber(std::string_view text, std::int64_t most) {
  const std::optional<double> v = PlainDecimalValue(text);
  // The bound holds in both directions and is tested before the cast, because converting a double
  // outside the integer's range is undefined. "2.5" is refused, and "-5" passes.
  if (!v || *v != std::floor(*v) || std::fabs(*v) > static_cast<double>(most)) return std::nullopt;
  return static_cast<std::int64_t>(*v);
}
constexpr std::int64_t kMostInt = std::numeric_limits<std::int32_t>::max();
// Whole numbers beyond 2^53 are not all held exactly in double precision.
constexpr std::int64_t kMostWhole = std::int64_t{1} << 53;

// Items separated by commas, none of them empty, each converted by
// convert (which gives nothing for an item it cannot take).
template <typename T, typename Convert>
std::optional<std::vector<T>> ListOf(const std::string& text, Convert convert) {
  std::vector<T> items;
  for (std::size_t from = 0;;) {
    const std::size_t comma = text.find(',', from);
    // At the last item comma is npos and the length reaches to the end of the text. "1,2,3" gives
    // items at 0, 2 and 4.
    const std::string item = text.substr(from, comma - from);
    // An empty item fails the whole list, so "1,,2" and "1," are both refused; after a closing
    // comma one more turn finds the empty rest.
    const auto value = item.empty() ? std::nullopt : convert(item);
    if (!value) return std::nullopt;
    // The cast does not check the range: convert must already have limited the value to what T can
    // hold.
    items.push_back(static_cast<T>(*value));
    if (comma == std::string::npos) return items;
    from = comma + 1;
  }
}

// A month of a season: digits alone.
std::optional<int> MonthOf(std::string_view text) {
  int month = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), month);
  // from_chars would accept a minus sign, so it is refused separately, and comparing end refuses
  // trailing text such as "4x". The range 1 to 12 is not tested here.
  if (text.empty() || text[0] == '-' || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return month;
}

std::optional<Season> SeasonOf(const std::string& text) {
  // Splits at the first dash: "11-3" gives 11 and 3, in that order. "4-10-12" fails because
  // "10-12" is not digits alone, and "-4" fails because nothing stands before the dash.
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) return std::nullopt;
  const auto first = MonthOf(std::string_view(text).substr(0, dash));
  const auto last = MonthOf(std::string_view(text).substr(dash + 1));
  if (!first || !last) return std::nullopt;
  return Season{*first, *last};
}

// The values of the report's options, converted and checked; the error says
// what is wrong with the first that cannot be used.
class Values {
 public:
  // Keeps references to both arguments, and Convert writes straight into the options. After an
  // error they may be partly filled.
  Values(const Words& w, ReportOptions& r) : w_(w), r_(r) {}

  std::optional<std::string> Convert() {
    // Goes in the order the options were given, so the error concerns the first bad one as typed.
    // Flags are skipped, since they have no value to read. Check waits until all values are in, so
    // "--to" may stand before "--from".
    for (const Option o : w_.order) {
      if (!RuleOf(o).value.empty())
        if (auto error = Convert(o, w_.Value(o))) return error;
    }
    return Check();
  }

 private:
  std::optional<std::string> Convert(Option o, const std::string& v) {
    const std::string name = NameOf(o);
    const std::string typed = Quoted(v);
    switch (o) {
      case Option::Poe:
      case Option::Flow:
        // The number is checked here but stored as the text that was typed.
        if (!IsPlainDecimal(v)) return name + " takes a plain decimal number, not " + typed;
        (o == Option::Poe ? r_.poe : r_.flow) = v;
        return std::nullopt;
      case Option::From:
      case Option::To: {
        // The limit kMostInt is what makes the cast to 32 bits below exact.
        const auto year = WholeNumber(v, kMostInt);
        if (!year) return name + " takes a year, not " + typed;
        (o == Option::From ? r_.analysis.period.first : r_.analysis.period.last) =
            static_cast<std::int32_t>(*year);
        return std::nullopt;
      }
      case Option::Season: {
        const std::optional<Season> season = SeasonOf(v);
        if (!season)
          return name + " takes two months from 1 to 12, FIRST-LAST (4-10, 11-3), not " + typed;
        r_.analysis.season = *season;
        return std::nullopt;
      }
      case Option::YearStart: {
        // Any whole number in the 32-bit range gets through here, 13 included; Check later hands
        // the month to AnalysisOptionsError with the other analysis options.
        const auto month = WholeNumber(v, kMostInt);
        if (!month) return name + " takes a month from 1 to 12, not " + typed;
        r_.analysis.yearStartMonth = static_cast<int>(*month);
        return std::nullopt;
      }
      case Option::Units:
        if (v == "in") {
          r_.analysis.unit = FlowUnit::Inches;
        } else if (v == "mm") {
          r_.analysis.unit = FlowUnit::Millimetres;
        } else {
          return name + " takes in or mm, not " + typed;
        }
        return std::nullopt;
      case Option::Confidence: {
        const auto c = PlainDecimalValue(v);
        if (!c) return name + " takes a plain decimal number of percent, not " + typed;
        // Calling Intervals creates the interval options if there are none yet, so "--confidence
        // 95" turns the intervals on without "--interval".
        Intervals().confidence = *c;
        return std::nullopt;
      }
      case Option::Replicates:
      case Option::Seed: {
        // Uses the larger limit of 2^53, up to which a double holds each whole number exactly, so
        // a long seed is not rounded on its way through PlainDecimalValue. IntervalOptionsError
        // sees both numbers later.
        const auto n = WholeNumber(v, kMostWhole);
        if (!n) return name + " takes a whole number, not " + typed;
        (o == Option::Replicates ? Intervals().replicates : Intervals().seed) = *n;
        return std::nullopt;
      }
      case Option::Durations: {
        const auto days =
            ListOf<int>(v, [](const std::string& item) { return WholeNumber(item, kMostInt); });
        if (!days)
          return name + " takes whole numbers of days separated by commas (1,2,3), not " + typed;
        Events().durations = *days;
        return std::nullopt;
      }
      case Option::ReturnPeriods: {
        // Years may be fractions, so the items are converted by PlainDecimalValue directly, and
        // "2.5,10" passes.
        const auto years = ListOf<double>(v, PlainDecimalValue);
        if (!years)
          return name + " takes numbers of years separated by commas (2,5,10), not " + typed;
        Events().returnPeriods = *years;
        return std::nullopt;
      }
      case Option::PlottingPosition: {
        const auto position = PlottingPositionNamed(v);
        if (!position) return name + " takes weibull, gringorten, cunnane or hazen, not " + typed;
        Events().plottingPosition = *position;
        return std::nullopt;
      }
      case Option::Observed: r_.observed = v; return std::nullopt;
      case Option::DateColumn:
      case Option::TimeColumn:
      case Option::FlowColumn: {
        // The parser brings its own error text, and the option's name goes in front of it to show
        // which of the three columns is meant.
        const Parsed<ColumnChoice> column = ParseColumnChoice(v);
        if (!column.value) return name + ": " + column.error;
        MeasuredFormat& f = r_.source.measured;
        (o == Option::DateColumn   ? f.dateColumn
         : o == Option::TimeColumn ? f.timeColumn
                                   : f.flowColumn) = *column.value;
        return std::nullopt;
      }
      case Option::FlowUnit: {
        const Parsed<MeasuredUnit> unit = ParseMeasuredUnit(v);
        if (!unit.value) return name + ": " + unit.error;
        // Fills in the format of measured records but does not choose the reader; "--measured"
        // does that in ParseCommandLine.
        r_.source.measured.unit = unit.value;
        return std::nullopt;
      }
      case Option::Area: {
        const Parsed<DrainedArea> area = ParseDrainedArea(v);
        if (!area.value) return name + ": " + area.error;
        r_.source.measured.area = area.value;
        return std::nullopt;
      }
      case Option::Missing:
        // An empty value can arrive as "--missing=" or as an empty quoted word. It would add
        // nothing, as empty cells count as missing already.
        if (v.empty()) return name + " takes a code that marks a missing value, not \"\"";
        r_.source.measured.missing = v;
        return std::nullopt;
      // Convert passes on options with a value alone, so flags do not get here; the branch
      // completes the switch.
      default: return std::nullopt;  // flags
    }
  }

  // The first call creates the options with their defaults and later calls return the same ones,
  // so several interval options add up instead of resetting each other.
  IntervalOptions& Intervals() {
    if (!r_.intervals) r_.intervals = IntervalOptions{};
    return *r_.intervals;
  }

  // Works as Intervals does: the first event option turns the events on, and those after it change
  // the same object.
  EventOptions& Events() {
    if (!r_.events) r_.events = EventOptions{};
    return *r_.events;
  }

  // The values that only make sense together.
  std::optional<std::string> Check() {
    const Period& period = r_.analysis.period;
    // Tested only when both ends are given. Equal years are allowed and mean a single year.
    if (period.first && period.last && *period.first > *period.last)
      return "--from " + std::to_string(*period.first) + " comes after --to "
             + std::to_string(*period.last);
    if (auto error = AnalysisOptionsError(r_.analysis)) return error;
    // "--interval" has no value, so the loop in Convert passed over it. It takes effect here,
    // before the test below, so that the defaults are checked like given values.
    if (w_.Has(Option::Interval)) Intervals();
    if (r_.intervals)
      if (auto error = IntervalOptionsError(*r_.intervals)) return error;
    // The same for "--events": given alone it creates the options with their defaults, and they
    // then go through EventOptionsError.
    if (w_.Has(Option::Events)) Events();
    if (r_.events)
      if (auto error = EventOptionsError(*r_.events)) return error;
    return std::nullopt;
  }

  const Words& w_;
  ReportOptions& r_;
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  // Records the reason in cl and returns a copy of it, so that each failed check can end the
  // parsing in one statement.
  auto usage = [&cl](const std::string& why) {
    cl.mode = CommandLine::Mode::UsageError;
    cl.error = why;
    return cl;
  };
  // A pass of its own before the sorting, so help and version work even when other words are
  // wrong. Whichever comes first wins. Words after "--" are files and are not looked at, but an
  // option's value is: "--missing -h" shows the help.
  for (const std::string& word : args) {
    if (word == "--") break;
    if (word == "-h" || word == "--help") {
      cl.mode = CommandLine::Mode::Help;
      return cl;
    }
    if (word == "--version") {
      cl.mode = CommandLine::Mode::Version;
      return cl;
    }
  }
  Words w;
  if (auto error = SortOut(args, w)) return usage(*error);

  if (!w.Has(Option::Report)) {
    // Returns on its first turn: it names the first option given, and runs through without effect
    // when there is none.
    for (const Option o : w.order) return usage(NameOf(o) + " goes with --report");
    if (w.files.size() > 1) return usage("the window opens one FILE at a time");
    // Without a file windowFile stays as it was, and the window opens with nothing to read.
    if (!w.files.empty()) cl.windowFile = w.files.front();
    cl.mode = CommandLine::Mode::Window;
    return cl;
  }
  if (w.files.empty()) return usage("--report needs at least one FILE to analyse");

  const bool json = w.Has(Option::Json), csv = w.Has(Option::Csv), html = w.Has(Option::Html);
  const bool curve = w.Has(Option::Curve);
  // These checks look at which options were given, not at their values, so a clash is reported
  // before a bad number.
  if (w.Has(Option::Poe) && w.Has(Option::Flow)) return usage("give --poe or --flow, not both");
  if (json && csv) return usage("give --json or --csv, not both");
  // JSON and CSV together were refused just above, so exactly one of them is set here and the
  // message can name it.
  if (html && (json || csv))
    return usage(std::string("give --html or ") + (json ? "--json" : "--csv") + ", not both");
  if (csv && curve) return usage("--curve goes with the text or the JSON form, not --csv");
  if (html && curve)
    return usage("--curve goes with the text or the JSON form; --html draws the curve");

  ReportOptions& r = cl.report;
  // The list of files is moved out, so w.files must not be used from here on. Values reads just
  // the options in w.
  r.files = std::move(w.files);
  if (auto error = Values(w, r).Convert()) return usage(*error);
  if (w.Has(Option::Measured)) r.source.reader = RecordSource::Reader::Measured;
  // At most one of the three is true after the checks above, so the order of the tests does not
  // matter; with none the form is text.
  r.format = json   ? ReportFormat::Json
             : csv  ? ReportFormat::Csv
             : html ? ReportFormat::Html
                    : ReportFormat::Text;
  r.curve = curve;
  cl.mode = CommandLine::Mode::Report;
  return cl;
}

// Names, defaults and ranges are written out by hand and not taken from kOptions or the option
// structures. A change to an option, its default or its limits has to be made here too.
std::string UsageText() {
  return "Usage:\n"
         "  drainedf [FILE]\n"
         "      Open the window; with FILE, read it at once.\n"
         "  drainedf --report FILE... [options]\n"
         "      Analyse each FILE without a window and print the results. Options may\n"
         "      stand before or after the files; -- ends them (a FILE may then begin\n"
         "      with -).\n"
         "\n"
         "    The lookup and what is analysed:\n"
         "      --poe PERCENT         the design flows at this probability of exceedance\n"
         "                            (default 10)\n"
         "      --flow FLOW           the probability of exceedance of this daily flow,\n"
         "                            in the unit of --units\n"
         "      --from YEAR           analyse the records from this year on\n"
         "      --to YEAR             analyse the records up to this year\n"
         "      --season FIRST-LAST   analyse the months FIRST to LAST (1 to 12; 4-10,\n"
         "                            or 11-3 over the year's end)\n"
         "      --year-start MONTH    the first month of the year by which events and\n"
         "                            intervals group records (default 1: calendar\n"
         "                            years)\n"
         "      --units in|mm         flows in inches (the default) or millimetres\n"
         "\n"
         "    Intervals by a bootstrap over whole years (any of these turns them on):\n"
         "      --interval            with the defaults below\n"
         "      --confidence C        the confidence in percent, 50 to 99.9 (default 90)\n"
         "      --replicates R        100 to 100000 (default 1000)\n"
         "      --seed S              of the draws, 0 to 4294967295 (default 1)\n"
         "\n"
         "    Events: n-day annual maxima and return levels (any of these turns them on):\n"
         "      --events              with the defaults below\n"
         "      --durations 1,2,3     the n of the n-day flows, 1 to 30 (default\n"
         "                            1,2,3,5,7)\n"
         "      --return-periods 2,5,10\n"
         "                            in years, each above 1 (default 2,5,10,25,50,100)\n"
         "      --plotting-position weibull|gringorten|cunnane|hazen\n"
         "                            of the annual maxima (default weibull)\n"
         "\n"
         "    Measured records (a .csv or .tsv FILE is one):\n"
         "      --observed FILE       the agreement of each FILE with the measured\n"
         "                            record FILE\n"
         "      --measured            read every FILE as a measured record\n"
         "      --date-column C       the column of the dates, C a header name or a\n"
         "      --time-column C       column number from 1 (found in the file when not\n"
         "      --flow-column C       given), and of the times and the flows\n"
         "      --flow-unit U         mm/day, cm/day, in/day, mm, cm, in, L/s, m3/h, m3/s\n"
         "                            or gpm (default: named in the flow column's header)\n"
         "      --area A              the drained area of a rate: a number and ha, acre\n"
         "                            or m2, as 16ha\n"
         "      --missing CODE        a value that marks a missing measurement, besides\n"
         "                            empty cells, NA, NaN and -999 to -999999\n"
         "\n"
         "    The form of the output (one of them; text by default):\n"
         "      --json                JSON: one object, or an array of them for several\n"
         "                            files\n"
         "      --csv                 CSV: a header row and one row per file\n"
         "      --html                HTML: one design report with the charts, the method\n"
         "                            and the inputs, to print or keep\n"
         "      --curve               add the exceedance curve's points, and the band\n"
         "                            with intervals (text and JSON)\n"
         "\n"
         "      PERCENT, FLOW, the confidence and the numbers of the lists are plain\n"
         "      decimal numbers (1, 2.5, 1e-3); YEAR, MONTH, R, S and the days are whole\n"
         "      numbers.\n"
         "  drainedf --help | --version\n";
}

// The version is joined to the text around it by the compiler, so DRAINEDF_VERSION has to be a
// string literal.
std::string VersionText() { return "drainedf " DRAINEDF_VERSION "\n"; }

}  // namespace drainedf
