// The plot-file scan on arbitrary bytes: counts, records and refusals must
// be consistent, and the same whatever the pieces the bytes arrive in.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "analysis/month.h"
#include "analysis/plot_file.h"
#include "analysis/plot_scanner.h"

using namespace drainedf;

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  PlotScanner whole;
  whole.Feed(text.data(), text.size());
  whole.Finish();
  Check(whole.Entries() >= 0);
  Check(whole.Entries() <= static_cast<std::int64_t>(size));
  Check(whole.NumbersRead() >= 0);
  Check(static_cast<std::int64_t>(whole.Dates().size()) == whole.NumbersRead() / 8);
  Check(whole.Dates().size() == whole.FlowsInInches().size());
  for (float f : whole.FlowsInInches()) Check(std::isfinite(f));
  for (float d : whole.Dates()) {
    Check(std::isfinite(d));
    const int m = FindMonth(d);
    Check(m >= 1 && m <= 12);
  }

  // The same bytes in two pieces, cut where the first byte says.
  const std::size_t cut = size ? data[0] % (size + 1) : 0;
  PlotScanner pieces;
  pieces.Feed(text.data(), cut);
  pieces.Feed(text.data() + cut, size - cut);
  pieces.Finish();
  Check(pieces.Entries() == whole.Entries());
  Check(pieces.NumbersRead() == whole.NumbersRead());
  Check(pieces.Dates() == whole.Dates());
  Check(pieces.FlowsInInches() == whole.FlowsInInches());
  Check(pieces.FirstOutOfRange().has_value() == whole.FirstOutOfRange().has_value());

  const SnapshotResult r = ScanPlotText(text, "fuzz.plt");
  Check(r.snapshot.has_value() != r.error.has_value());
  if (r.snapshot) {
    Check(r.snapshot->entryCount >= 1);
    Check(r.snapshot->RecordCount() >= 1);
    Check(r.snapshot->RecordCount() <= r.snapshot->entryCount);
    Check(r.snapshot->dates.size() == r.snapshot->flowsInInches.size());
  } else {
    Check(!r.error->Message().empty());
    Check(r.error->kind != PlotFileError::Kind::OutOfRange || whole.FirstOutOfRange());
  }
  return 0;
}
