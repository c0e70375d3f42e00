#include "analysis/chunked_scan.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "analysis/parallel.h"
#include "analysis/read_seam.h"

namespace drainedf {
namespace {

// Many small chunks, taken in turn, keep every thread busy to the end when
// some of them are held up by other work on the machine.
constexpr std::uint64_t kSmallestChunk = 1 << 18;
constexpr std::uint64_t kChunksPerThread = 8;
// The pieces that a chunk is read in, as the file is read on one thread.
constexpr std::size_t kPieceSize = 1 << 18;
constexpr std::uint64_t kToTheEnd = std::numeric_limits<std::uint64_t>::max();
// The shortest line of a whole record with one-digit numbers: "0 0 0 0 0 0 0 0\n".
constexpr std::uint64_t kShortestLine = 16;

// Reads up to `length` bytes at `at`: the bytes read (fewer at the end of
// the file), or -1 with errno set.
ssize_t ReadAt(int fd, char* buffer, std::size_t length, std::uint64_t at) {
  std::size_t got = 0;
  while (got < length) {
    const ssize_t r = ::pread(fd, buffer + got, length - got, static_cast<off_t>(at + got));
    if (r < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return static_cast<ssize_t>(got);
}

// The start of the first line that starts at `at` or after it: just past
// the first line feed from at - 1 on, or `size` when none comes before it.
// A line feed always ends a line (alone or after a carriage return), so the
// text after it starts a line with nothing carried over but counts.
struct Seam {
  std::uint64_t at = 0;
  int error = 0;
};
Seam SeamFrom(int fd, std::uint64_t at, std::uint64_t size, char* buffer) {
  if (at == 0) return {};
  std::uint64_t p = at - 1;
  std::size_t want = 256;
  while (p < size) {
    const ssize_t got =
        ReadAt(fd, buffer, static_cast<std::size_t>(std::min<std::uint64_t>(want, size - p)), p);
    if (got < 0) return {at, errno};
    if (got == 0) break;
    if (const void* lf = std::memchr(buffer, '\n', static_cast<std::size_t>(got)))
      return {p + static_cast<std::uint64_t>(static_cast<const char*>(lf) - buffer) + 1, 0};
    p += static_cast<std::uint64_t>(got);
    want = std::min(want * 2, kPieceSize);
  }
  return {size, 0};
}

// What a scan of a chunk found that does not depend on the phase it was
// scanned with: the same bytes give the same counts.
struct ChunkCounts {
  std::int64_t numbers = 0;
  std::int64_t entryEnds = 0;
  std::int64_t linesEnded = 0;
  bool textAfterLastEnd = false;
  bool operator==(const ChunkCounts&) const = default;
};

struct Chunk {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;  // kToTheEnd: up to the end of the file
  int phase = 0;          // the phase it was scanned with
  std::optional<PlotScanner> scanner;
  int error = 0;
  // The bytes read were not those that the chunks were cut from: the file
  // ended before the chunk did, or its seam no longer follows a line feed.
  bool changed = false;
  bool stopped = false;                    // left unscanned: a stop was requested
  std::optional<ChunkCounts> firstCounts;  // from its first scan

  void Span(std::uint64_t from, std::uint64_t to) {
    begin = from;
    end = to;
  }
  ChunkCounts Counts() const {
    const PlotScanner& s = *scanner;
    return {s.NumbersRead(), s.EntryEnds(), s.LinesEnded(), s.TextAfterLastEnd()};
  }
};

// A chunk's scanner, made on the calling thread with the room for its
// records, so that the threads that scan allocate nothing.
void PrepareChunk(FlowUnit unit, Chunk& c, int phase) {
  c.phase = phase;
  c.error = 0;
  c.changed = false;
  c.stopped = false;
  c.scanner.reset();
  PlotScanner& s =
      c.scanner.emplace(c.begin == 0 ? PlotScanner(unit) : PlotScanner::AtLineStart(unit, phase));
  // Room for the records of lines of 16 bytes or more: only the part used
  // is ever resident, and the columns need not grow. Where the address
  // space is short, they grow as they must.
  if (c.end != kToTheEnd) {
    const auto room = static_cast<std::size_t>((c.end - c.begin) / kShortestLine);
    try {
      s.Dates().reserve(room);
      s.FlowsInInches().reserve(room);
    } catch (const std::bad_alloc&) {
    }
  }
}

void ScanChunk(int fd, Chunk& c, char* buffer, const std::stop_token& stop) {
  if (stop.stop_requested()) {
    c.stopped = true;
    return;
  }
  PlotScanner& s = *c.scanner;
  // The chunk starts a line only while the byte before it is a line feed.
  if (c.begin > 0) {
    const ssize_t got = ReadAt(fd, buffer, 1, c.begin - 1);
    if (got < 0) {
      c.error = errno;
      return;
    }
    if (got != 1 || buffer[0] != '\n') {
      c.changed = true;
      return;
    }
  }
  std::uint64_t at = c.begin;
  while (at < c.end) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kPieceSize, c.end - at));
    const ssize_t got = ReadAt(fd, buffer, want, at);
    if (got < 0) {
      c.error = errno;
      return;
    }
    if (got == 0) break;
    s.Feed(buffer, static_cast<std::size_t>(got));
    at += static_cast<std::uint64_t>(got);
  }
  if (c.end != kToTheEnd && at < c.end) c.changed = true;  // the file ended before it
  s.Finish();
}

// Scans the chunks numbered in `which` on the threads, each thread reading
// into a buffer of its own.
void ScanChunks(int fd, std::vector<Chunk>& chunks, const std::vector<std::size_t>& which,
                unsigned threads, const std::stop_token& stop) {
  const auto workers =
      static_cast<std::size_t>(std::min<std::size_t>(std::max(threads, 1u), which.size()));
  std::vector<std::unique_ptr<char[]>> buffers(workers);
  for (auto& b : buffers) b.reset(new char[kPieceSize]);
  ParallelForWorkers(which.size(), threads, [&](std::size_t i, unsigned worker) {
    ScanChunk(fd, chunks[which[i]], buffers[worker].get(), stop);
  });
}

// How the chunks in `which` came out of their scan: the first read error,
// else whether a stop left one unscanned, else whether one saw the file
// change.
void Gather(const std::vector<Chunk>& chunks, const std::vector<std::size_t>& which,
            ChunkedScan& result) {
  for (const std::size_t k : which) {
    const Chunk& c = chunks[k];
    if (c.error != 0 && result.readError == 0) result.readError = c.error;
    result.stopped = result.stopped || c.stopped;
    result.changed = result.changed || c.changed;
  }
}

// The chunks between the seams, none of them empty; the last reaches the
// end of the file.
std::vector<Chunk> CutIntoChunks(int fd, std::uint64_t size, std::uint64_t chunkBytes, int& error) {
  std::vector<Chunk> chunks;
  const std::unique_ptr<char[]> buffer(new char[kPieceSize]);
  std::uint64_t begin = 0;
  for (std::uint64_t at = chunkBytes; at < size; at = std::max(at, begin) + chunkBytes) {
    const Seam seam = SeamFrom(fd, std::max(at, begin), size, buffer.get());
    if (seam.error != 0) {
      error = seam.error;
      return {};
    }
    if (seam.at >= size) break;
    if (seam.at == begin) continue;
    chunks.emplace_back().Span(begin, seam.at);
    begin = seam.at;
  }
  chunks.emplace_back().Span(begin, kToTheEnd);
  return chunks;
}

// The records of the chunks in file order. A chunk that goes on with a
// record begun before it holds the rest of that record (its head) when it
// completes it; the records after that are its own. False, with nothing
// stitched, where a chunk was not scanned with the phase that the chunks
// before it leave: their bytes are not those that the phases were found
// from.
bool StitchRecords(std::vector<Chunk>& chunks, FlowUnit unit, unsigned threads, ScannedText& out) {
  struct Head {
    float date = 0.0f;
    float flow = 0.0f;
  };
  std::vector<std::optional<Head>> heads(chunks.size());
  std::size_t records = 0;
  float carried[8] = {};
  int filled = 0;
  for (std::size_t k = 0; k < chunks.size(); ++k) {
    const PlotScanner& s = *chunks[k].scanner;
    if (filled != chunks[k].phase) return false;
    if (const auto& head = s.HeadRecord()) {
      float whole[8];
      std::copy(carried, carried + filled, whole);
      std::copy(head->begin() + filled, head->end(), whole + filled);
      heads[k] = Head{whole[0], FlowOfCentimetres(whole[4], unit)};
      ++records;
      filled = 0;
    }
    std::copy(s.PartialRecord() + filled, s.PartialRecord() + s.Filled(), carried + filled);
    filled = s.Filled();
    records += chunks[k].scanner->Dates().size();
  }
  // One column at a time, the chunks' parts copied to their places on the
  // threads and freed.
  std::vector<std::size_t> firsts(chunks.size() + 1);
  for (std::size_t k = 0; k < chunks.size(); ++k)
    firsts[k + 1] = firsts[k] + (heads[k] ? 1 : 0) + chunks[k].scanner->Dates().size();
  const auto gather = [&](std::vector<float>& column, auto ofChunk, auto ofHead) {
    column.resize(records);
    ParallelFor(chunks.size(), threads, [&](std::size_t k) {
      std::size_t at = firsts[k];
      if (heads[k]) column[at++] = ofHead(*heads[k]);
      std::vector<float>& part = ofChunk(*chunks[k].scanner);
      std::copy(part.begin(), part.end(), column.begin() + static_cast<std::ptrdiff_t>(at));
      std::vector<float>().swap(part);
    });
  };
  gather(
      out.dates, [](PlotScanner& s) -> std::vector<float>& { return s.Dates(); },
      [](const Head& h) { return h.date; });
  gather(
      out.flows, [](PlotScanner& s) -> std::vector<float>& { return s.FlowsInInches(); },
      [](const Head& h) { return h.flow; });
  return true;
}

}  // namespace

ScannedText ScannedTextOf(PlotScanner& scanner) {
  ScannedText t;
  t.entries = scanner.Entries();
  t.dates = std::move(scanner.Dates());
  t.flows = std::move(scanner.FlowsInInches());
  t.outOfRange = scanner.FirstOutOfRange();
  t.notNumbers = scanner.NotNumbers();
  t.firstNotNumber = scanner.FirstNotNumber();
  return t;
}

std::uint64_t ChunkBytesFor(std::uint64_t size, unsigned threads) {
  const std::uint64_t parts = std::max<std::uint64_t>(1, threads) * kChunksPerThread;
  return std::max(kSmallestChunk, (size + parts - 1) / parts);
}

ChunkedScan ScanInChunks(int fd, std::uint64_t size, FlowUnit unit, unsigned threads,
                         std::uint64_t chunkBytes, const std::stop_token& stop) {
  ChunkedScan result;
  std::vector<Chunk> chunks =
      CutIntoChunks(fd, size, std::max<std::uint64_t>(chunkBytes, 1), result.readError);
  if (result.readError != 0) return result;
  ReadTestSeam::AfterPass(ReadTestSeam::Pass::ChunksCut);

  // Every chunk is first scanned as if it started a record, as it does when
  // the lines hold whole records; the count of numbers does not depend on
  // that, and gives each chunk its true phase. Those whose phase was
  // another are scanned again with it.
  std::vector<std::size_t> all(chunks.size());
  for (std::size_t k = 0; k < chunks.size(); ++k) {
    all[k] = k;
    PrepareChunk(unit, chunks[k], 0);
  }
  ScanChunks(fd, chunks, all, threads, stop);
  Gather(chunks, all, result);
  if (result.readError != 0 || result.stopped || result.changed) return result;
  ReadTestSeam::AfterPass(ReadTestSeam::Pass::ChunksScanned);
  std::vector<std::size_t> again;
  std::int64_t numbers = 0;
  for (std::size_t k = 0; k < chunks.size(); ++k) {
    Chunk& c = chunks[k];
    c.firstCounts = c.Counts();
    const int phase = static_cast<int>(numbers % 8);
    numbers += c.firstCounts->numbers;
    if (phase != c.phase) {
      again.push_back(k);
      PrepareChunk(unit, c, phase);
    }
  }
  if (!again.empty()) {
    ScanChunks(fd, chunks, again, threads, stop);
    Gather(chunks, again, result);
    if (result.readError != 0 || result.stopped || result.changed) return result;
    ReadTestSeam::AfterPass(ReadTestSeam::Pass::ChunksScannedAgain);
    // The same bytes give the same counts whatever the phase.
    for (const std::size_t k : again) {
      if (chunks[k].Counts() != *chunks[k].firstCounts) {
        result.changed = true;
        return result;
      }
    }
  }

  // The counts run on from chunk to chunk; the first item beyond the range
  // is the first chunk's that has one, counted from the file's start.
  ScannedText& text = result.text;
  std::int64_t numbersBefore = 0;
  std::int64_t linesBefore = 0;
  for (const Chunk& c : chunks) {
    const PlotScanner& s = *c.scanner;
    if (!text.outOfRange && s.FirstOutOfRange()) {
      text.outOfRange = s.FirstOutOfRange();
      text.outOfRange->ordinal += numbersBefore;
      text.outOfRange->line += linesBefore;
    }
    if (!text.firstNotNumber && s.FirstNotNumber()) {
      text.firstNotNumber = s.FirstNotNumber();
      text.firstNotNumber->line += linesBefore;
    }
    text.notNumbers += s.NotNumbers();
    text.entries += s.EntryEnds();
    numbersBefore += s.NumbersRead();
    linesBefore += s.LinesEnded();
  }
  if (chunks.back().scanner->TextAfterLastEnd()) ++text.entries;
  if (!StitchRecords(chunks, unit, threads, text)) {
    result.text = ScannedText{};
    result.changed = true;
  }
  return result;
}

}  // namespace drainedf
