#include "commands/event_lines.h"

#include <algorithm>

#include "analysis/text_number.h"

namespace drainedf {
namespace {

std::string Listed(const std::vector<std::int32_t>& years) {
  std::string s;
  for (std::size_t i = 0; i < years.size(); ++i) s += (i ? ", " : "") + std::to_string(years[i]);
  return s;
}

// "30 years (1961 to 1990), largest 0.408, smallest 0.101".
std::string MaximaText(const DurationEvents& d) {
  if (d.years.empty()) return "no year";
  const auto [smallest, largest] =
      std::minmax_element(d.annualMaxima.begin(), d.annualMaxima.end());
  const std::string span = d.years.size() == 1 ? std::to_string(d.years.front())
                                               : std::to_string(d.years.front()) + " to "
                                                     + std::to_string(d.years.back());
  return std::to_string(d.years.size()) + (d.years.size() == 1 ? " year (" : " years (") + span
         + "), largest " + FlowFigureText(*largest) + ", smallest " + FlowFigureText(*smallest);
}

std::optional<double> At(const std::vector<std::optional<double>>& levels, std::size_t i) {
  return i < levels.size() ? levels[i] : std::nullopt;
}

const DurationEvents* DurationOf(const EventsResult* events, int days) {
  if (!events) return nullptr;
  for (const DurationEvents& d : events->durations)
    if (d.days == days) return &d;
  return nullptr;
}

}  // namespace

std::string DaysLabel(int days) { return std::to_string(days) + "-Day"; }
std::string YearsLabel(double years) { return ShownValue(DoubleToText(years)) + "-Year"; }

std::vector<ResultLine> EventOptionLines(const EventsResult& events) {
  return {{"Year Start Month", std::to_string(events.yearStartMonth)},
          {"Plotting Position", PlottingPositionName(events.options.plottingPosition)}};
}

std::vector<ResultLine> DurationLines(const DurationEvents& d,
                                      const std::vector<double>& returnPeriods, FlowUnit unit) {
  const std::string days = DaysLabel(d.days);
  std::vector<ResultLine> lines = {{InUnit(days + " Annual Maxima (in/day)", unit), MaximaText(d)}};
  if (!d.yearsLeftOut.empty()) lines.push_back({days + " Years Left Out", Listed(d.yearsLeftOut)});
  const ReturnLevels& l = d.returnLevels;
  for (std::size_t i = 0; i < returnPeriods.size(); ++i)
    lines.push_back({InUnit(days + " " + YearsLabel(returnPeriods[i]) + " Flow (in/day)", unit),
                     "empirical " + FlowFigureText(At(l.empirical, i)) + ", Gumbel "
                         + FlowFigureText(At(l.gumbel, i)) + ", GEV "
                         + FlowFigureText(At(l.gev, i))});
  return lines;
}

std::vector<ResultLine> EventLines(const EventsResult& events, FlowUnit unit) {
  std::vector<ResultLine> lines = EventOptionLines(events);
  for (const DurationEvents& d : events.durations)
    for (ResultLine& line : DurationLines(d, events.options.returnPeriods, unit))
      lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> EventColumns(const EventOptions& options, FlowUnit unit) {
  std::vector<std::string> columns = {"Year Start Month", "Plotting Position"};
  for (const int n : options.durations) {
    const std::string days = DaysLabel(n);
    columns.push_back(days + " Years");
    columns.push_back(days + " Years Left Out");
    for (const double T : options.returnPeriods)
      for (const char* fit : {"Empirical", "Gumbel", "GEV"})
        columns.push_back(InUnit(days + " " + YearsLabel(T) + " " + fit + " (in/day)", unit));
  }
  return columns;
}

std::vector<std::string> EventCells(const EventOptions& options, const EventsResult* events) {
  std::vector<std::string> cells;
  cells.push_back(events ? std::to_string(events->yearStartMonth) : "");
  cells.push_back(events ? PlottingPositionName(events->options.plottingPosition) : "");
  for (const int n : options.durations) {
    const DurationEvents* d = DurationOf(events, n);
    cells.push_back(d ? std::to_string(d->years.size()) : "");
    cells.push_back(d ? Listed(d->yearsLeftOut) : "");
    for (std::size_t i = 0; i < options.returnPeriods.size(); ++i) {
      if (!d) {
        cells.insert(cells.end(), 3, "");
        continue;
      }
      const ReturnLevels& l = d->returnLevels;
      for (const auto* levels : {&l.empirical, &l.gumbel, &l.gev})
        cells.push_back(FlowFigureText(At(*levels, i)));
    }
  }
  return cells;
}

}  // namespace drainedf
