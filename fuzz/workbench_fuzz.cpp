// The read and recalculate commands on arbitrary file bytes and box texts,
// perhaps with a season: a refused command changes nothing; an accepted one
// writes every box in the number form (a month outside the season empty),
// with counts never negative. The events of what was read hold their years
// ascending, one maximum each, and a level for each return period. The last bytes choose the file:
// a regular file, one with a byte-order mark, a sparse file with a hole of
// their length, a named pipe or a folder (refused).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "analysis/text_number.h"
#include "commands/workbench.h"
#include "fuzz_files.h"
#include "observed.h"

using namespace drainedf;

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckEvents(const EventsResult& e) {
  for (const DurationEvents& d : e.durations) {
    Check(d.annualMaxima.size() == d.years.size());
    for (std::size_t i = 1; i < d.years.size(); ++i) Check(d.years[i - 1] < d.years[i]);
    for (std::size_t i = 1; i < d.yearsLeftOut.size(); ++i)
      Check(d.yearsLeftOut[i - 1] < d.yearsLeftOut[i]);
    for (const auto* levels :
         {&d.returnLevels.empirical, &d.returnLevels.gumbel, &d.returnLevels.gev})
      Check(levels->size() == e.options.returnPeriods.size());
    Check(d.gumbel.has_value() == (d.years.size() >= 2));
    Check(d.gev.has_value() == (d.years.size() >= 3));
  }
}

void CheckBoxes(const Workbench& w, bool lookupRan) {
  const FormText& t = w.Text();
  for (const std::string* box :
       {&t.txtNoOfPoints, &t.txtFlowDays, &t.txtMax, &t.txtAvg, &t.txtStDev, &t.txtPOE, &t.txtProb})
    Check(IsNumberText(*box) || box->empty() || box == &t.txtPOE || box == &t.txtProb);
  for (int m = 0; m < 12; ++m)
    Check(w.Options().season.Contains(m + 1) ? IsNumberText(t.txtMonthlyDesignFlow[m])
                                             : t.txtMonthlyDesignFlow[m].empty());
  Check(t.txtNoOfPoints[0] == ' ');
  Check(t.txtFlowDays[0] == ' ');
  Check(w.State().LineCount >= 1);
  Check(w.State().FlowSample.Size() == std::int64_t{w.State().LineCount} + 2);
  // The box that the lookup writes is in the number form.
  if (lookupRan) Check(IsNumberText(t.lookup == LookupMode::ValueGivenPOE ? t.txtProb : t.txtPOE));
}

void Run(Workbench& w, CommandOutcome (Workbench::*command)(), bool runsLookup) {
  const Observed before = Observe(w);
  const CommandOutcome r = (w.*command)();
  if (r.IsRefused() || !r.Ran()) {
    Check(Observe(w) == before);
  } else {
    CheckBoxes(w, runsLookup);
  }
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Workbench w;
  w.Text().lookup = in.ConsumeBool() ? LookupMode::ValueGivenPOE : LookupMode::POEGivenValue;
  w.Text().txtPOE = in.ConsumeRandomLengthString(24);
  w.Text().txtProb = in.ConsumeRandomLengthString(24);
  const std::string recalcPoe = in.ConsumeRandomLengthString(24);
  const std::string recalcProb = in.ConsumeRandomLengthString(24);
  const bool changeFile = in.ConsumeBool();
  const auto kind = static_cast<fuzz::FileKind>(in.ConsumeIntegralInRange(0, fuzz::kFileKinds - 1));
  const std::uint8_t holeHigh = in.ConsumeIntegral<std::uint8_t>();
  const std::uint64_t hole = fuzz::HoleOfBytes(holeHigh, in.ConsumeIntegral<std::uint8_t>());
  if (in.ConsumeBool()) {
    w.Options().season.first = in.ConsumeIntegralInRange(1, 12);
    w.Options().season.last = in.ConsumeIntegralInRange(1, 12);
    w.Options().yearStartMonth = in.ConsumeIntegralInRange(1, 12);
  }
  EventOptions events;
  events.durations = {1, in.ConsumeIntegralInRange(2, kLongestDuration)};
  events.plottingPosition = kPlottingPositions[in.ConsumeIntegralInRange(0, 3)];
  const fuzz::FuzzFile file("workbench", kind, in.ConsumeRemainingBytesAsString(), hole);

  const Observed before = Observe(w);
  const CommandOutcome read = w.Read(file.path());
  Check(read.IsRefused() || (kind != fuzz::FileKind::NamedPipe && kind != fuzz::FileKind::Folder));
  if (read.IsRefused()) {
    Check(Observe(w) == before);
    Check(!read.Ran());
    return 0;
  }
  Check(read.Ran());
  CheckBoxes(w, true);
  Check(read.exceedance && read.monthly);
  for (const auto& p : read.exceedance->rows) Check(p.poe > 0.0f && p.poe < 100.0f);
  const std::optional<EventsResult> found = w.Events(events);
  Check(found && found->durations.size() == 2);
  CheckEvents(*found);

  w.Text().txtPOE = recalcPoe;
  w.Text().txtProb = recalcProb;
  w.Text().lookup = w.Text().lookup == LookupMode::ValueGivenPOE ? LookupMode::POEGivenValue
                                                                 : LookupMode::ValueGivenPOE;
  if (changeFile) WriteFile(file.path(), recalcPoe + "\r\n" + recalcProb);
  Run(w, &Workbench::Recalculate, true);
  Run(w, &Workbench::PlotPOE, false);
  return 0;
}
