// The read and recalculate commands on arbitrary file bytes and box texts:
// a refused command changes nothing; an accepted one writes every box in the
// number form, with counts never negative.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "analysis/text_number.h"
#include "observed.h"
#include "commands/workbench.h"

using namespace drainedf;

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}


void CheckBoxes(const Workbench& w, bool lookupRan) {
  const FormText& t = w.Text();
  for (const std::string* box : {&t.txtNoOfPoints, &t.txtFlowDays, &t.txtMax, &t.txtAvg,
                                 &t.txtStDev, &t.txtPOE, &t.txtProb})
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

const std::string& FilePath() {
  static const std::string path = "/tmp/drainedf-fuzz-" + std::to_string(::getpid()) + ".plt";
  return path;
}

void WriteFile(const std::string& bytes) {
  std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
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
  WriteFile(in.ConsumeRemainingBytesAsString());

  const Observed before = Observe(w);
  const CommandOutcome read = w.Read(FilePath());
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
  if (changeFile) WriteFile(recalcPoe + "\r\n" + recalcProb);
  Run(w, &Workbench::Recalculate, true);
  Run(w, &Workbench::PlotPOE, false);
  return 0;
}
