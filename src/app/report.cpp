#include "app/report.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "analysis/text_number.h"
#include "commands/result_lines.h"
#include "commands/workbench.h"

namespace drainedf {
namespace {


std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// A box's text read as a JSON number; a box without a number is null.
std::string JsonNumber(const std::string& box) {
  return IsNumberText(box) ? ShownValue(box) : "null";
}

std::string Significant9(float v) {
  if (!std::isfinite(v)) return "null";
  if (v == 0.0f) return "0";  // -0 shows as 0, as in the boxes
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

void PrintText(const ReportOptions& o, const FormText& t,
               const CommandOutcome& r, std::ostream& out) {
  for (const ResultLine& line : ResultLines(t, r.notes))
    out << line.label << ": " << line.value << '\n';
  if (o.curve && r.exceedance) {
    out << "Curve: " << r.exceedance->rows.size() << " rows\n";
    for (const auto& p : r.exceedance->rows)
      out << Significant9(p.flow) << ',' << Significant9(p.poe) << '\n';
  }
}

void PrintJson(const ReportOptions& o, const FormText& t,
               const CommandOutcome& r, std::ostream& out) {
  out << "{\n"
      << "  \"file\": " << JsonString(o.file) << ",\n"
      << "  \"days\": " << JsonNumber(t.txtNoOfPoints) << ",\n"
      << "  \"flow_days\": " << JsonNumber(t.txtFlowDays) << ",\n"
      << "  \"max_daily_flow_in\": " << JsonNumber(t.txtMax) << ",\n"
      << "  \"median_flow_day_flow_in\": " << JsonNumber(t.txtAvg) << ",\n"
      << "  \"mean_annual_flow_in\": " << JsonNumber(t.txtStDev) << ",\n"
      << "  \"poe_percent\": " << JsonNumber(t.txtPOE) << ",\n"
      << "  \"annual_design_flow_in_per_day\": " << JsonNumber(t.txtProb)
      << ",\n"
      << "  \"monthly_design_flows_in_per_day\": [";
  for (int m = 0; m < 12; ++m)
    out << (m ? ", " : "") << JsonNumber(t.txtMonthlyDesignFlow[m]);
  out << "],\n  \"notes\": [";
  for (std::size_t i = 0; i < r.notes.size(); ++i)
    out << (i ? ", " : "") << JsonString(r.notes[i]);
  out << "]";
  if (o.curve && r.exceedance) {
    out << ",\n  \"exceedance_curve\": [";
    bool first = true;
    for (const auto& p : r.exceedance->rows) {
      out << (first ? "" : ", ") << '[' << Significant9(p.flow) << ", "
          << Significant9(p.poe) << ']';
      first = false;
    }
    out << "]";
  }
  out << "\n}\n";
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  auto usage = [&cl](std::string why) {
    cl.mode = CommandLine::Mode::UsageError;
    cl.error = std::move(why);
    return cl;
  };
  bool report = false;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      cl.mode = CommandLine::Mode::Help;
      return cl;
    } else if (a == "--version") {
      cl.mode = CommandLine::Mode::Version;
      return cl;
    } else if (a == "--report") {
      report = true;
      auto f = value();
      if (!f) return usage("--report needs a FILE");
      files.push_back(*f);
    } else if (a == "--poe") {
      auto v = value();
      if (!v) return usage("--poe needs a PERCENT");
      cl.report.poe = *v;
    } else if (a == "--flow") {
      auto v = value();
      if (!v) return usage("--flow needs a flow in INCHES");
      cl.report.flow = *v;
    } else if (a == "--json") {
      cl.report.json = true;
    } else if (a == "--curve") {
      cl.report.curve = true;
    } else if (a == "--") {
      files.insert(files.end(), args.begin() + static_cast<long>(i) + 1,
                   args.end());
      break;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      return usage("unknown option " + a);
    } else {
      files.push_back(a);
    }
  }
  if (files.size() > 1) return usage("one FILE at a time");
  const bool reportOptions = cl.report.poe || cl.report.flow ||
                             cl.report.json || cl.report.curve;
  if (!report) {
    if (reportOptions) return usage("--poe, --flow, --json and --curve go with --report");
    if (!files.empty()) cl.windowFile = files.front();
    cl.mode = CommandLine::Mode::Window;
    return cl;
  }
  if (cl.report.poe && cl.report.flow) return usage("give --poe or --flow, not both");
  cl.report.file = files.front();
  cl.mode = CommandLine::Mode::Report;
  return cl;
}

std::string UsageText() {
  return "Usage:\n"
         "  drainedf [FILE]\n"
         "      Open the window; with FILE, read it at once.\n"
         "  drainedf --report FILE [--poe PERCENT | --flow INCHES] [--json] [--curve]\n"
         "      Analyse FILE without a window and print the results:\n"
         "      --poe PERCENT   the annual design flow at this probability of\n"
         "                      exceedance (default 10)\n"
         "      --flow INCHES   the probability of exceedance of this daily flow\n"
         "      --json          one JSON object instead of text lines\n"
         "      --curve         add the exceedance curve's points\n"
         "  drainedf --help | --version\n";
}

std::string VersionText() { return "drainedf " DRAINEDF_VERSION "\n"; }

int RunReport(const ReportOptions& options, std::ostream& out,
              std::ostream& err) {
  Workbench bench;
  FormText& text = bench.Text();
  if (options.flow) {
    text.lookup = LookupMode::POEGivenValue;
    text.txtProb = *options.flow;
  } else if (options.poe) {
    text.txtPOE = *options.poe;
  }
  if (auto refused = bench.CheckProbability()) {
    err << *refused << '\n';
    return 2;
  }
  const CommandOutcome result = bench.Read(options.file);
  if (result.IsRefused()) {
    err << result.message << '\n';
    return 1;
  }
  if (options.json) {
    PrintJson(options, text, result, out);
  } else {
    PrintText(options, text, result, out);
  }
  return 0;
}

}  // namespace drainedf
