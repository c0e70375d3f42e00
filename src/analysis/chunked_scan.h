// The scan of a large regular file on several threads. The file is cut into
// chunks at line starts; each chunk is scanned on its own, and the chunks'
// results are stitched in file order into exactly what one scan of the
// whole file gives: the entry count, the records (a record may run across
// a seam), the first item beyond the range, by line and item.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/plot_scanner.h"

namespace drainedf {

// What one scan of a whole text gives the readers of a file.
struct ScannedText {
  std::int64_t entries = 0;
  std::vector<float> dates;  // complete records in file order
  std::vector<float> flows;  // position 5 in the scanner's unit
  std::optional<PlotScanner::OutOfRangeItem> outOfRange;
  std::int64_t notNumbers = 0;
  std::optional<PlotScanner::TextItem> firstNotNumber;
};

// The results of a finished scanner; its records are moved out.
ScannedText ScannedTextOf(PlotScanner& scanner);

// Below this size a file is read on one thread: the threads would cost
// more than they save.
inline constexpr std::uint64_t kSharedScanFrom = 1 << 20;

// The chunks' size for a file of `size` bytes on `threads` threads: several
// chunks per thread, none smaller than 256 KiB.
std::uint64_t ChunkBytesFor(std::uint64_t size, unsigned threads);

struct ChunkedScan {
  ScannedText text;
  int readError = 0;  // errno of the first chunk that could not be read; 0: none
  // The passes did not read the same bytes: a chunk ended before its end,
  // a seam no longer followed a line feed, or a chunk scanned again gave
  // other counts. The text is then empty.
  bool changed = false;
  bool stopped = false;  // stop was requested: the text is empty
};

// Scans the open regular file fd, of `size` bytes and without holes, in
// chunks of about chunkBytes on up to `threads` threads; the last chunk is
// read up to the end of the file. No pass trusts that it sees what an
// earlier one saw: bytes that changed between them make the scan
// `changed`, never a record stitched from parts that do not fit. A stop
// requested ends the scan before the next chunk.
ChunkedScan ScanInChunks(int fd, std::uint64_t size, FlowUnit unit, unsigned threads,
                         std::uint64_t chunkBytes, const std::stop_token& stop = {});

}  // namespace drainedf
