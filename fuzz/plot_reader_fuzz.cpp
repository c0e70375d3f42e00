// The plot-file scan on arbitrary bytes: counts, records and refusals must
// be consistent, and the same whatever the pieces the bytes arrive in, and
// whether they come from memory or from a file. The bytes are a regular
// file's, unless the first is 0x80 or more: that one chooses the file, a
// regular file, one with a byte-order mark, a sparse file whose hole length
// the next two bytes give, a named pipe or a folder. A file is also scanned
// in small chunks on several threads, with the same results.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "analysis/month.h"
#include "analysis/plot_file.h"
#include "analysis/plot_scanner.h"
#include "fuzz_files.h"

using namespace drainedf;

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckSame(const SnapshotResult& a, const SnapshotResult& b) {
  Check(a.snapshot.has_value() == b.snapshot.has_value());
  if (a.error) {
    Check(a.error->Message() == b.error->Message());
    return;
  }
  Check(a.snapshot->entryCount == b.snapshot->entryCount);
  Check(a.snapshot->dates == b.snapshot->dates);
  Check(a.snapshot->flows == b.snapshot->flows);
}

void CheckScan(const std::string& text, std::size_t cut) {
  PlotScanner whole;
  whole.Feed(text.data(), text.size());
  whole.Finish();
  Check(whole.Entries() >= 0);
  Check(whole.Entries() <= static_cast<std::int64_t>(text.size()));
  Check(whole.NumbersRead() >= 0);
  Check(static_cast<std::int64_t>(whole.Dates().size()) == whole.NumbersRead() / 8);
  Check(whole.Dates().size() == whole.FlowsInInches().size());
  for (float f : whole.FlowsInInches()) Check(std::isfinite(f));
  for (float d : whole.Dates()) {
    Check(std::isfinite(d));
    const int m = FindMonth(d);
    Check(m >= 1 && m <= 12);
  }
  if (whole.FirstOutOfRange()) Check(whole.FirstOutOfRange()->text.size() <= 40);

  // The same bytes in two pieces, and byte by byte.
  PlotScanner pieces;
  pieces.Feed(text.data(), cut);
  pieces.Feed(text.data() + cut, text.size() - cut);
  pieces.Finish();
  PlotScanner bytes;
  for (char c : text) bytes.Feed(&c, 1);
  bytes.Finish();
  for (PlotScanner* s : {&pieces, &bytes}) {
    Check(s->Entries() == whole.Entries());
    Check(s->NumbersRead() == whole.NumbersRead());
    Check(s->Dates() == whole.Dates());
    Check(s->FlowsInInches() == whole.FlowsInInches());
    Check(s->FirstOutOfRange().has_value() == whole.FirstOutOfRange().has_value());
    if (whole.FirstOutOfRange()) Check(s->FirstOutOfRange()->text == whole.FirstOutOfRange()->text);
  }

  const SnapshotResult r = ScanPlotText(text, "fuzz.plt");
  Check(r.snapshot.has_value() != r.error.has_value());
  if (r.snapshot) {
    Check(r.snapshot->entryCount >= 1);
    Check(r.snapshot->RecordCount() >= 1);
    Check(r.snapshot->RecordCount() <= r.snapshot->entryCount);
    Check(r.snapshot->dates.size() == r.snapshot->flows.size());
  } else {
    Check(!r.error->Message().empty());
    Check(r.error->kind != PlotFileError::Kind::OutOfRange || whole.FirstOutOfRange());
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput input = fuzz::InputOf(data, size);
  const fuzz::FileKind kind = input.kind;
  const std::uint64_t hole = input.hole;
  const std::string& text = input.text;
  CheckScan(text, text.empty() ? 0 : static_cast<unsigned char>(text[0]) % (text.size() + 1));

  // From a file: the same as from memory, or refused before a byte is read.
  const fuzz::FuzzFile file("reader", kind, text, hole);
  const SnapshotResult fromFile = LoadPlotSnapshot(file.path());
  switch (kind) {
    case fuzz::FileKind::NamedPipe:
    case fuzz::FileKind::Folder:
      Check(fromFile.error && fromFile.error->kind == PlotFileError::Kind::CannotOpen);
      break;
    case fuzz::FileKind::ByteOrderMark:
      // The mark is no part of the text.
      if (text.compare(0, 3, "\xEF\xBB\xBF") != 0)
        CheckSame(ScanPlotText(file.text(), file.path()), ScanPlotText(text, file.path()));
      [[fallthrough]];
    case fuzz::FileKind::Regular:
    case fuzz::FileKind::Sparse: {
      CheckSame(fromFile, ScanPlotText(file.text(), file.path()));
      const WorkSharing chunked{3, 1 + size % 23};
      CheckSame(LoadPlotSnapshot(file.path(), 0, {}, chunked), fromFile);
      break;
    }
  }
  return 0;
}
