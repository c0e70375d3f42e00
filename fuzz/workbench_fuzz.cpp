// The read and recalculate commands on arbitrary file bytes and box texts:
// a refused command changes nothing; an accepted one writes every box in the
// number form, with counts never negative. The last bytes choose the file:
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

void CheckBoxes(const Workbench& w, bool lookupRan) {
  const FormText& t = w.Text();
  for (const std::string* box :
       {&t.txtNoOfPoints, &t.txtFlowDays, &t.txtMax, &t.txtAvg, &t.txtStDev, &t.txtPOE, &t.txtProb})
    Check(IsNumberText(*box) || box->empty() || box == &t.txtPOE || box == &t.txtProb);
  for (const auto& m : t.txtMonthlyDesignFlow) Check(IsNumberText(m));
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

  w.Text().txtPOE = recalcPoe;
  w.Text().txtProb = recalcProb;
  w.Text().lookup = w.Text().lookup == LookupMode::ValueGivenPOE ? LookupMode::POEGivenValue
                                                                 : LookupMode::ValueGivenPOE;
  if (changeFile) WriteFile(file.path(), recalcPoe + "\r\n" + recalcProb);
  Run(w, &Workbench::Recalculate, true);
  Run(w, &Workbench::PlotPOE, false);
  return 0;
}
