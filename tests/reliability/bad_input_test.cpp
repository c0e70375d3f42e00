// Whatever file a user hands the tool: each case through the commands and
// through the report. A refused file changes nothing; an accepted one gives
// boxes in the number form and the notes that explain it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "analysis/measured_format.h"
#include "analysis/parallel.h"
#include "analysis/text_number.h"
#include "analysis/visible_text.h"
#include "case_table.h"
#include "changing_file.h"
#include "commands/workbench.h"
#include "observed.h"
#include "probe.h"
#include "report/report.h"
#include "test_files.h"

namespace drainedf {
namespace {

// The kinds of path that a case hands over.
enum class Make { File, Missing, Folder, NamedPipe, Socket, Device, KernelLog };

// A file's bytes: head, then `run` repeated `times` times, then a hole of
// `hole` bytes (the file is sparse there), then tail. Big files are made
// as the test goes and removed after their case.
struct Bytes {
  Bytes(const char* text = "") : head(text) {}
  Bytes(std::string text) : head(std::move(text)) {}
  std::string head;
  std::string run;
  std::uint64_t times = 0;
  std::uint64_t hole = 0;
  std::string tail;
};

Bytes Repeated(std::string head, std::string run, std::uint64_t times, std::string tail) {
  Bytes b(std::move(head));
  b.run = std::move(run);
  b.times = times;
  b.tail = std::move(tail);
  return b;
}

Bytes Sparse(std::string head, std::uint64_t hole, std::string tail) {
  Bytes b(std::move(head));
  b.hole = hole;
  b.tail = std::move(tail);
  return b;
}

// A change to the file after a pass of its reading: at the first reading,
// or at every one (a writer that does not stop), to `other` and back.
struct During {
  Pass at;
  How how;
  bool everyReading;
  std::string other;
};

struct Case {
  const char* name;
  Make make;
  Bytes bytes = {};
  // Refused: the message, with PATH for the path. Accepted: empty.
  std::string refusal = {};
  // Accepted: the entry count, flow days and notes.
  const char* days = "";
  const char* flowDays = "";
  std::vector<std::string> notes = {};
  // Accepted: a small file whose results must be the same.
  std::optional<std::string> sameAs = std::nullopt;
  // The file's name ends so; a measured record (.csv) is read with the format.
  const char* extension = ".plt";
  MeasuredFormat format = {};
  // The file's name, where it matters; else one of the test's own.
  const char* fileName = nullptr;
  // What happens to the file while it is read.
  std::optional<During> during = std::nullopt;
  // The threads that the system starts, where it starts only a few.
  std::optional<unsigned> threadsAllowed = std::nullopt;
};
DRAINEDF_PRINTS_CASE_NAME(Case)

// A case of a measured record: a .csv file, read with the format.
Case Measured(Case c, MeasuredFormat format = {}) {
  c.extension = ".csv";
  c.format = std::move(format);
  return c;
}

MeasuredFormat FlowColumn(const char* name) {
  MeasuredFormat f;
  f.flowColumn = ColumnChoice::Named(name);
  return f;
}

// The rows of 2019-01-01 to 2019-01-10 in centimetres a day, the fourth day
// missing (90 % of the year's days in the record), and the plot file of the
// other nine.
std::string TenDays() {
  std::string csv = "date,flow (cm/day)\r\n";
  for (int d = 1; d <= 10; ++d)
    csv += "2019-01-" + std::string(d < 10 ? "0" : "") + std::to_string(d) + ","
           + (d == 4 ? "NA" : std::to_string(d % 3)) + "\r\n";
  return csv;
}
std::string NineDays() {
  std::string plot;
  for (int d = 1; d <= 10; ++d)
    if (d != 4)
      plot += Line(std::to_string(2019 + (d - 0.25) / 365).c_str(), std::to_string(d % 3).c_str());
  return plot;
}

// A measured record of the years from 1970 on, one row a day of `flow` mm:
// 60 years are over 256 KiB, more than one piece of a reading.
std::string MeasuredYears(int years, char flow) {
  static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::string csv = "date,q (mm)\n";
  char row[32];
  for (int y = 1970; y < 1970 + years; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= kMonthDays[m - 1] + (m == 2 && y % 4 == 0 ? 1 : 0); ++d) {
        std::snprintf(row, sizeof row, "%04d-%02d-%02d,%c\n", y, m, d, flow);
        csv += row;
      }
  return csv;
}

// PATH in s becomes the path as messages show it; or the path in s becomes by.
std::string Replace(std::string s, const std::string& path, const std::string& by = "PATH") {
  const std::string from = by == "PATH" ? "PATH" : path;
  const std::string to = by == "PATH" ? VisibleText(path) : by;
  for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

std::string TenMegabyteLine() {
  std::string s;
  s.reserve(10'500'000);
  while (s.size() < 10'000'000) s += "1990.5 0 0 0 2.54 0 0 0 ";
  return s + "\r\n";
}

const std::string kNoFlow = "The file holds no day with drain flow.";
const std::string kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

std::vector<Case> Cases() {
  const std::string good = Line("1990.1", "2.54") + Line("1990.2", "5.08") + Line("1990.3", "0");
  // Records of July: a first date read as 0 would move its flow to January.
  const std::string july = Line("1990.55", "2.54") + Line("1990.56", "5.08") + Line("1990.57", "0");
  // Over 1 MiB, of lines of nine numbers: read in chunks, scanned twice.
  const std::string bigNine = NineToALine(53333, "2.54");
  const std::string otherNine = NineToALine(53333, "7.62");
  return {
      {"missing path", Make::Missing, "",
       "Cannot open the file \"PATH\":\nNo such file or directory."},
      {"a folder", Make::Folder, "", "Cannot open the file \"PATH\":\nIs a directory."},
      {"an empty file", Make::File, "", "The file holds no daily records: PATH"},
      {"only blank lines", Make::File, "\r\n\r\n   \r\n\r\n",
       "The file holds no daily records: PATH"},
      {"only commas", Make::File, ",,,,\r\n", "The file holds no daily records: PATH"},
      {"commas enough for a record",
       Make::File,
       ",,,,,,,,,,\r\n",
       "",
       " 11",
       " 0",
       {"The file holds 1 complete records for 11 entries; the missing days count as days without flow.",
        kNoFlow}},
      {"cut inside a record", Make::File, good + "1990.4 0 0 0", "", " 4", " 2"},
      {"fewer records than entries",
       Make::File,
       good + "\r\n\r\n\r\n",
       "",
       " 6",
       " 2",
       {"The file holds 3 complete records for 6 entries; the missing days count as days without flow."}},
      {"NUL bytes and binary garbage", Make::File,
       // the garbage reads as 0 twice, so its record has a flow of 3 cm
       std::string("\0\0\0\0 \xff\xfe\x01 1 2 3 4 5 6\r\n", 21) + good, "", " 4", " 3"},
      {"binary garbage without numbers", Make::File, std::string("\x01\x02\x03\0\x7f", 5),
       "The file holds no daily records: PATH"},
      {"a 10 MB single line", Make::File, TenMegabyteLine(), "", " 1", " 0", {kNoFlow}},
      {"a number above the single range", Make::File, good + Line("1990.4", "1e39") + good,
       "Cannot analyse the file \"PATH\":\nline 4, item 5 (\"1e39\") is beyond the range of "
       "single-precision numbers."},
      {"a number below the single range", Make::File, Line("-1e39", "0") + good,
       "Cannot analyse the file \"PATH\":\nline 1, item 1 (\"-1e39\") is beyond the range of "
       "single-precision numbers."},
      {"a very small number", Make::File, Line("1990.1", "1e-50") + good, "", " 4", " 2"},
      {"nan and inf are no numbers", Make::File, Line("nan", "inf") + Line("1990.2", "-inf") + good,
       "", " 5", " 2"},
      {"1e, - and +.", Make::File, Line("1e", "-") + Line("1990.2", "+.") + good, "", " 5", " 2"},
      {"tabs between numbers", Make::File,
       "1990.1\t0\t0\t0\t2.54\t0\t0\t0\r\n\t1990.2 0\t0 0 2.54 0 0 0\r\n0 0 0 0 0 0 0 0\r\n", "",
       " 3", " 2"},
      {"lone carriage returns", Make::File,
       "1990.1 0 0 0 2.54 0 0 0\r1990.2 0 0 0 2.54 0 0 0\r1 0 0 0 0 0 0 0\r", "", " 3", " 2"},
      {"lone line feeds", Make::File,
       "1990.1 0 0 0 2.54 0 0 0\n1990.2 0 0 0 2.54 0 0 0\n1 0 0 0 0 0 0 0\n", "", " 3", " 2"},
      // Three flows of 3e38 cm read: 3.5e38 inches in all.
      {"flows adding up beyond the single range", Make::File,
       Line("1990.1", "3e38") + Line("1990.2", "3e38") + Line("1990.3", "3e38")
           + Line("1990.4", "0"),
       "Cannot analyse the file \"PATH\":\nits daily flows add up beyond the range of "
       "single-precision numbers."},
      // 1.2e38 inches, over 3 / 365.25 years.
      {"a mean annual flow beyond the single range", Make::File,
       Line("1990.1", "3e38") + Line("1990.2", "0") + Line("1990.3", "0"),
       "Cannot analyse the file \"PATH\":\nits mean annual flow is beyond the range of "
       "single-precision numbers."},

      // Files that are no files of text. Nothing here may wait.
      {"a named pipe without a writer", Make::NamedPipe, "",
       "Cannot open the file \"PATH\":\nNot a regular file (a named pipe)."},
      {"a socket", Make::Socket, "",
       "Cannot open the file \"PATH\":\nNot a regular file (a socket)."},
      {"a device without end", Make::Device, "",
       "Cannot open the file \"PATH\":\nNot a regular file (a character device)."},
      {"a kernel log whose reading waits", Make::KernelLog, "",
       "Cannot open the file \"PATH\":\nReading it would have to wait for data."},

      // Sizes.
      {"a sparse file of 1 TiB", Make::File, Sparse("", 1024 * kGiB, ""),
       "The file holds no daily records: PATH"},
      // The hole reads as NULs, which join the first item after it.
      {"5 GiB of zeros between records",
       Make::File,
       Sparse(good, 5 * kGiB, good),
       "",
       " 6",
       " 4",
       {},
       good + std::string(64, '\0') + good},
      {"an item of 64 MB of digits", Make::File,
       Repeated("1990.1 0 0 0 ", "1234567890", 6'400'000, " 0 0 0\r\n" + good),
       "Cannot analyse the file \"PATH\":\nline 1, item 5 (\"1234567890123456789012345678901234567890\") "
       "is beyond the range of single-precision numbers."},
      {"an item of 64 MB of zeros before its digits",
       Make::File,
       Repeated("1990.1 0 0 0 ", "0", 64'000'000, "2.54 0 0 0\r\n" + good),
       "",
       " 4",
       " 3",
       {},
       Line("1990.1", "2.54") + good},
      {"100 million empty lines around a few records",
       Make::File,
       Repeated(good, "\n", 100'000'000, good),
       "",
       " 100000006",
       " 4",
       {"The file holds 6 complete records for 100000006 entries; the missing days count as days "
        "without flow."}},
      {"more entries than a signed 32-bit count holds", Make::File,
       Repeated(good, "\n", 2 * kGiB - 3, ""),
       "Cannot analyse the file \"PATH\":\nit holds 2147483648 entries, more than the 2147483647 that "
       "can be counted."},

      {"a byte-order mark", Make::File, kByteOrderMark + july, "", " 3", " 2", {}, july},
      {"only a byte-order mark", Make::File, kByteOrderMark,
       "The file holds no daily records: PATH"},

      // Names that would reorder or break the message around them.
      {.name = "a name with a right-to-left override",
       .make = Make::Missing,
       .refusal = "Cannot open the file \"PATH\":\nNo such file or directory.",
       .fileName = "drain_\xE2\x80\xAE"
                   "fdp.plt"},
      {.name = "a name with a line separator",
       .make = Make::File,
       .refusal = "The file holds no daily records: PATH",
       .fileName = "first\xE2\x80\xA8second.plt"},

      // Files that change while they are read: read again once as they
      // stand then, or refused. Large enough to be read in chunks.
      {.name = "shortened inside a line between the chunks' scans",
       .make = Make::File,
       .bytes = bigNine,
       .days = " 26667",
       .flowDays = " 8889",
       .sameAs = Changed(How::ShortenMidLine, bigNine, ""),
       .during = During{Pass::ChunksScanned, How::ShortenMidLine, false, ""}},
      {.name = "emptied after it was read",
       .make = Make::File,
       .bytes = bigNine,
       .refusal = "The file holds no daily records: PATH",
       .during = During{Pass::FileRead, How::Replace, false, ""}},
      {.name = "rewritten in place at every reading",
       .make = Make::File,
       .bytes = bigNine,
       .refusal = "The file changed while it was read: PATH",
       .during = During{Pass::FileRead, How::RewriteInPlace, true, otherNine}},
      {.name = "replaced between the chunks' scans at every reading",
       .make = Make::File,
       .bytes = bigNine,
       .refusal = "The file changed while it was read: PATH",
       .during = During{Pass::ChunksScanned, How::Replace, true, otherNine}},

      // A large file where the system starts no thread.
      {.name = "no thread can be started",
       .make = Make::File,
       .bytes = bigNine,
       .days = " 53333",
       .flowDays = " 17778",
       .sameAs = bigNine,
       .threadsAllowed = 0u},

      // Measured records.
      Measured({"a measured record with days missing",
                Make::File,
                TenDays(),
                "",
                " 9",
                " 5",
                {},
                NineDays()}),
      Measured({"a measured rate without an area", Make::File, "date,q (L/s)\r\n2019-01-01,1\r\n",
                "Cannot analyse the file \"PATH\":\nthe flows are a discharge in L/s, which needs "
                "the drained area (such as 16ha)."}),
      Measured({"a measured unit that is unknown", Make::File,
                "date,q (furlong/fortnight)\n2019-01-01,1\n",
                "Cannot analyse the file \"PATH\":\nline 1, column 2 (\"q (furlong/fortnight)\"): "
                "the header names the unit \"furlong/fortnight\", which is not one of mm/day, "
                "cm/day, in/day, mm, cm, in, L/s, m3/h, m3/s, gpm."}),
      Measured({"a measured column that does not exist", Make::File, "date,q (mm)\n2019-01-01,1\n",
                "Cannot analyse the file \"PATH\":\nline 1: no column is named \"Flow\" for the "
                "flows; the columns are \"date\", \"q (mm)\"."},
               FlowColumn("Flow")),
      Measured({"a measured record without dates", Make::File, "date,q (mm)\r\n\r\n",
                "Cannot analyse the file \"PATH\":\nline 1: the header is followed by no rows: the "
                "file holds no dates."}),
      Measured({"measured dates beyond 9999", Make::File,
                "date,q (mm)\n9999-12-31,1\n10000-01-01,1\n",
                "Cannot analyse the file \"PATH\":\nline 3, column 1 (\"10000-01-01\"): a date "
                "beyond the year 9999."}),
      Measured({"measured dates in the year 10000", Make::File,
                "date,q (mm)\n9999-12-31 23:45,1\n10000-01-01 00:00,1\n",
                "Cannot analyse the file \"PATH\":\nline 3, column 1 (\"10000-01-01 00:00\"): a "
                "date beyond the year 9999."}),
      Measured(
          {"a measured time twice", Make::File,
           "t,q (mm)\n2019-01-01 00:00,1\n2019-01-01 00:15,1\n2019-01-01 00:15,2\n",
           "Cannot analyse the file \"PATH\":\nline 4, column 1 (\"2019-01-01 00:15\"): the same "
           "time as on line 3: a time may stand only once."}),
      Measured(
          {"measured dates out of order", Make::File,
           "d,q (mm)\n2019-01-01,1\n2019-01-03,1\n2019-01-02,1\n",
           "Cannot analyse the file \"PATH\":\nline 4, column 1 (\"2019-01-02\"): earlier than the "
           "date on line 3: the rows must be in date order."}),
      Measured(
          {"a measured date that is no date", Make::File, "d,q (mm)\n2019-01-01,1\n2019-02-29,1\n",
           "Cannot analyse the file \"PATH\":\nline 3, column 1 (\"2019-02-29\"): not a date of "
           "the form YYYY-MM-DD or YYYY-MM-DD HH:MM[:SS]."}),
      Measured(
          {"a measured record of a 2 GiB single line", Make::File,
           Repeated("date,q (mm)\n2019-01-01,", "1", 2 * kGiB, "\n"),
           "Cannot analyse the file \"PATH\":\nline 2: longer than 262144 bytes, too long for a "
           "row of a measured record."}),
      Measured(
          {"a measured record of binary junk", Make::File,
           std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20),
           "Cannot analyse the file \"PATH\":\nline 2: binary data (the byte 0x1A): a measured "
           "record is text."}),
      Measured(
          {"a sparse measured record of 1 TiB", Make::File,
           Sparse("date,q (mm)\n2019-01-01,1\n", 1024 * kGiB, "2019-01-02,1\n"),
           "Cannot analyse the file \"PATH\":\nline 3: binary data (the byte 0x00): a measured "
           "record is text."}),
      // A measured record that a writer keeps rewriting is refused too.
      Measured(
          {.name = "a measured record rewritten in place at every reading",
           .make = Make::File,
           .bytes = MeasuredYears(60, '1'),
           .refusal = "The file changed while it was read: PATH",
           .during = During{Pass::FileRead, How::RewriteInPlace, true, MeasuredYears(60, '2')}}),
  };
}

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put <= 0) std::abort();
    data += put;
    size -= static_cast<std::size_t>(put);
  }
}

void WriteFile(const std::string& path, const Bytes& b) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  WriteAll(fd, b.head.data(), b.head.size());
  if (b.times > 0) {
    std::string block;
    const std::uint64_t perBlock = std::max<std::uint64_t>(1, (1 << 20) / b.run.size());
    for (std::uint64_t i = 0; i < std::min(perBlock, b.times); ++i) block += b.run;
    for (std::uint64_t left = b.times; left > 0; left -= std::min(perBlock, left))
      WriteAll(fd, block.data(), static_cast<std::size_t>(std::min(perBlock, left) * b.run.size()));
  }
  if (b.hole > 0) {
    const off_t end = ::lseek(fd, static_cast<off_t>(b.hole), SEEK_CUR);
    if (end < 0 || ::ftruncate(fd, end) != 0) std::abort();
  }
  WriteAll(fd, b.tail.data(), b.tail.size());
  ::close(fd);
}

// Whether this machine can show the case: the kernel log needs the right
// to read it, and a big file room for its bytes (holes need none).
bool Available(const TempDir& dir, const Case& c) {
  bool available = true;
  if (c.make == Make::KernelLog) {
    const int fd = ::open("/proc/kmsg", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    available = fd >= 0;
    if (fd >= 0) ::close(fd);
  }
  if (c.make == Make::File) {
    const Bytes& b = c.bytes;
    const std::uint64_t bytes = b.head.size() + b.run.size() * b.times + b.tail.size();
    struct statvfs fs {};
    available = ::statvfs(dir.path().c_str(), &fs) == 0
                && bytes < std::uint64_t{fs.f_bavail} * fs.f_frsize / 2;
  }
  // A change between the passes of a reading in chunks needs the threads
  // for them.
  if (c.during && c.during->at != Pass::FileRead && UsableCores() < 2) available = false;
  return available;
}

// What happens to the case's file while it is read, and the threads that
// the system starts, while this lives.
class WhileRead {
 public:
  WhileRead(const Case& c, const std::string& path) {
    if (c.during) {
      const Bytes& b = c.bytes;
      change_.emplace(path, c.during->at, c.during->how, b.head, c.during->other,
                      c.during->everyReading);
    }
    if (c.threadsAllowed) ThreadTestSeam::AllowThreads(*c.threadsAllowed);
  }
  ~WhileRead() { ThreadTestSeam::AllowThreads(std::nullopt); }
  WhileRead(const WhileRead&) = delete;
  WhileRead& operator=(const WhileRead&) = delete;

 private:
  std::optional<ChangeWhileRead> change_;
};

// The case's path, made ready; a file made for the case goes with it.
class CasePath {
 public:
  CasePath(const TempDir& dir, const Case& c, int i) : case_(c) {
    const std::string name =
        dir.Path(c.fileName ? std::string(c.fileName) : "case" + std::to_string(i) + c.extension);
    switch (c.make) {
      case Make::Missing: path_ = name; break;
      case Make::Folder:
        std::filesystem::create_directory(name);
        path_ = name;
        break;
      case Make::NamedPipe:
        if (::mkfifo(name.c_str(), 0600) != 0) std::abort();
        path_ = name;
        break;
      case Make::Socket: {
        // The socket's name stays when the socket is closed.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        name.copy(address.sun_path, sizeof address.sun_path - 1);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
          std::abort();
        ::close(fd);
        path_ = name;
        break;
      }
      case Make::Device: path_ = "/dev/zero"; break;
      case Make::KernelLog: path_ = "/proc/kmsg"; break;
      case Make::File:
        WriteFile(name, c.bytes);
        path_ = name;
        made_ = true;
        break;
    }
  }
  ~CasePath() {
    if (made_) std::filesystem::remove(path_);
  }
  const std::string& str() const { return path_; }
  // The file as the case made it, again: a change while it was read undone.
  void Remake() const {
    if (made_ && case_.during) WriteFile(path_, case_.bytes);
  }

 private:
  const Case& case_;
  std::string path_;
  bool made_ = false;
};

// The results of a read without the name of the file read.
Observed Anonymous(const Workbench& w) {
  Observed o = Observe(w);
  o.dataFile.clear();
  return o;
}

class EachBadInput : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (!Available(dir_, GetParam())) GTEST_SKIP() << "not shown on this machine";
  }
  TempDir dir_;
};

TEST_P(EachBadInput, ThroughTheCommands) {
  const Case& c = GetParam();
  const TempDir& dir = dir_;
  const std::string kept = dir.Write("kept.plt", Line("1990.1", "2.54") + Line("1990.2", "0"));
  const CasePath made(dir, c, 0);
  const std::string& path = made.str();
  for (bool readFirst : {false, true}) {
    Workbench w;
    w.Source().measured = c.format;
    if (readFirst) {
      ASSERT_FALSE(w.Read(kept).IsRefused());
    }
    const Observed before = Observe(w);
    made.Remake();
    const CommandOutcome r = [&] {
      const WhileRead changing(c, path);
      return w.Read(path);
    }();
    if (!c.refusal.empty()) {
      EXPECT_EQ(r.Refusal().value_or("(accepted)"), Replace(c.refusal, path));
      EXPECT_EQ(Observe(w), before);
      continue;
    }
    ASSERT_FALSE(r.IsRefused()) << r.message;
    const FormText& t = w.Text();
    EXPECT_EQ(t.txtNoOfPoints, c.days);
    EXPECT_EQ(t.txtFlowDays, c.flowDays);
    EXPECT_EQ(r.result.notes, c.notes);
    for (const std::string* box :
         {&t.txtNoOfPoints, &t.txtFlowDays, &t.txtMax, &t.txtAvg, &t.txtStDev, &t.txtProb})
      EXPECT_TRUE(IsNumberText(*box)) << *box;
    for (const auto& m : t.txtMonthlyDesignFlow) EXPECT_TRUE(IsNumberText(m)) << m;
    EXPECT_TRUE(r.exceedance && !r.exceedance->rows.empty());
    if (c.sameAs) {
      Workbench same;
      const CommandOutcome s = same.Read(dir.Write("same.plt", *c.sameAs));
      EXPECT_EQ(Anonymous(w), Anonymous(same));
      EXPECT_EQ(r.result.notes, s.result.notes);
      ASSERT_TRUE(s.exceedance);
      ASSERT_EQ(r.exceedance->rows.size(), s.exceedance->rows.size());
      for (std::size_t k = 0; k < s.exceedance->rows.size(); ++k) {
        EXPECT_EQ(r.exceedance->rows[k].flow, s.exceedance->rows[k].flow) << k;
        EXPECT_EQ(r.exceedance->rows[k].poe, s.exceedance->rows[k].poe) << k;
      }
    }
  }
}

struct Printed {
  int status;
  std::string out;
  std::string err;
};

Printed Report(const std::string& path, const MeasuredFormat& format = {}) {
  ReportOptions options;
  options.files = {path};
  options.source.measured = format;
  options.curve = true;
  std::ostringstream out, err;
  const int status = RunReport(options, out, err);
  return {status, out.str(), err.str()};
}

// A report without the lines that only a measured record has (its days,
// unit, area and completeness).
std::string WithoutMeasuredLines(const std::string& text) {
  std::istringstream lines(text);
  std::string kept, line;
  while (std::getline(lines, line)) {
    bool measured = line.rfind("Completeness ", 0) == 0;
    for (const char* label : {"Days Present: ", "Days Missing: ", "Flow Unit: ", "Drained Area: "})
      measured = measured || line.rfind(label, 0) == 0;
    if (!measured) kept += line + '\n';
  }
  return kept;
}

TEST_P(EachBadInput, ThroughTheReport) {
  const Case& c = GetParam();
  const TempDir& dir = dir_;
  const CasePath made(dir, c, 0);
  const std::string& path = made.str();
  const Printed p = [&] {
    const WhileRead changing(c, path);
    return Report(path, c.format);
  }();
  if (!c.refusal.empty()) {
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err, Replace(c.refusal, path) + "\n");
  } else {
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.err, "");
    EXPECT_NE(p.out.find(std::string("Number of Days: ") + (c.days + 1) + "\n"), std::string::npos);
    for (const auto& n : c.notes) EXPECT_NE(p.out.find("Note: " + n + "\n"), std::string::npos);
    if (c.sameAs) {
      const std::string same = dir.Write("same.plt", *c.sameAs);
      EXPECT_EQ(Replace(WithoutMeasuredLines(p.out), path, "FILE"),
                Replace(Report(same).out, same, "FILE"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EachBadInput, ::testing::ValuesIn(Cases()), CaseName());

TEST(BadInput, BigFilesNeedTheMemoryOfTheirRecordsOnly) {
  if (!kMemoryCanBeMeasured) GTEST_SKIP() << "memory is not measured under a sanitizer";
  // Kept as an array of entries, a file of 100 million entries would need
  // 400 MB a copy; carried whole, an item of 64 MB as much. The report's
  // peak resident size stays far below, near that of a small file.
  constexpr long kBoundKilobytes = 32 * 1024;
  const TempDir dir;
  const Probed small =
      Probe({"report", dir.Write("small.plt", Line("1990.1", "2.54") + Line("1990.2", "0"))});
  ASSERT_EQ(small.output.substr(0, 2), "0\n") << small.output;
  ASSERT_GT(small.peakKilobytes, 0);
  std::cout << "a small file: a peak resident size of " << small.peakKilobytes << " KB\n";
  const auto cases = Cases();
  for (const char* name :
       {"a sparse file of 1 TiB", "5 GiB of zeros between records", "an item of 64 MB of digits",
        "an item of 64 MB of zeros before its digits",
        "100 million empty lines around a few records", "a measured record of a 2 GiB single line",
        "a sparse measured record of 1 TiB"}) {
    SCOPED_TRACE(name);
    const auto c = std::find_if(cases.begin(), cases.end(),
                                [&](const Case& k) { return std::string(k.name) == name; });
    ASSERT_NE(c, cases.end());
    if (!Available(dir, *c)) continue;
    const CasePath made(dir, *c, 0);
    const Probed p = Probe({"report", made.str()});
    EXPECT_EQ(p.output.substr(0, 2), c->refusal.empty() ? "0\n" : "1\n") << p.output;
    EXPECT_LT(p.peakKilobytes - small.peakKilobytes, kBoundKilobytes) << p.peakKilobytes << " KB";
    std::cout << name << ": a peak resident size of " << p.peakKilobytes << " KB\n";
  }
}

TEST(BadInput, ACommandThatRunsOutOfMemoryIsRefused) {
  if (!kMemoryCanBeMeasured)
    GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
  // Two million records: 16 MB to keep them, more for the samples; the
  // commands get 8 MiB.
  const std::string room = std::to_string(8 << 20);
  const TempDir dir;
  const Bytes big = Repeated("", "1 0 0 0 1 0 0 0\n", 2'000'000, "");
  auto message = [](const std::string& p) {
    return "Cannot analyse the file \"" + p + "\":\nnot enough memory to analyse it.";
  };

  // Each command, after a small file was read and a big one took its place:
  // each is refused and nothing changes.
  const std::string path = dir.Write("f.plt", Line("1990.1", "2.54") + Line("1990.2", "0"));
  WriteFile(dir.Path("big.plt"), big);
  EXPECT_EQ(Probe({"--room", room, "commands", path, dir.Path("big.plt")}).output,
            message(path) + "\n" + message(path) + "\n" + message(path) + "\nnothing changed");

  // The report: exit status 1, nothing on standard output.
  WriteFile(dir.Path("big.plt"), big);
  EXPECT_EQ(Probe({"--room", room, "report", dir.Path("big.plt")}).output,
            "1\n|" + message(dir.Path("big.plt")) + "\n");
  // With room enough, the same file is analysed.
  EXPECT_EQ(Probe({"report", dir.Path("big.plt")}).output.substr(0, 2), "0\n");
}

TEST(BadInput, AFileThatChangesOrDisappearsBetweenCommands) {
  const TempDir dir;
  const std::string path = dir.Write("f.plt", Line("1990.1", "2.54") + Line("1990.2", "5.08")
                                                  + Line("1990.3", "7.62") + Line("1990.4", "0"));
  Workbench w;
  ASSERT_FALSE(w.Read(path).IsRefused());
  const FormText summary = w.Text();

  // Shorter now: the months see fewer records and say so; the summary stays.
  dir.Write("f.plt", Line("1990.1", "2.54"));
  w.Text().txtPOE = "50";
  CommandOutcome r = w.Recalculate();
  ASSERT_FALSE(r.IsRefused());
  EXPECT_EQ(r.result.notes,
            std::vector<std::string>{"The file holds 1 complete records for 4 entries; "
                                     "the missing days count as days without flow."});
  EXPECT_EQ(w.Text().txtFlowDays, summary.txtFlowDays);
  EXPECT_EQ(r.exceedance->n, 1);

  // Garbage now: refused, nothing changes.
  dir.Write("f.plt", Line("1990.1", "1e39"));
  Observed before = Observe(w);
  EXPECT_TRUE(w.Recalculate().IsRefused());
  EXPECT_TRUE(w.PlotPOE().IsRefused());
  EXPECT_EQ(Observe(w), before);

  // Gone: refused, nothing changes.
  std::filesystem::remove(path);
  EXPECT_EQ(w.Recalculate().Refusal().value_or(""),
            "Cannot open the file \"" + path + "\":\nNo such file or directory.");
  EXPECT_EQ(Observe(w), before);
}

}  // namespace
}  // namespace drainedf
