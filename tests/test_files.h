// The files that the tests share, and a temporary folder for the files that
// a test writes.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace drainedf {

// Six days of 1990, one record a line, with 2.54, 0, 5.08, 0, 7.62 and 25.4
// centimetres of drain flow: 1, 0, 2, 0, 3 and 10 inches.
inline const std::string kSixDays = std::string(DRAINEDF_FIXTURES) + "/six_days.plt";
// The example record: 30 years of synthetic days.
inline const std::string kSample = std::string(DRAINEDF_FIXTURES) + "/../../examples/sample.plt";

// One line of a plot file: the date, zeros, the day's drain flow in
// centimetres, zeros; CR LF at its end.
inline std::string Line(const char* date, const char* flow) {
  return std::string(date) + " 0 0 0 " + flow + " 0 0 0\r\n";
}

// Waits until the coarse clock that stamps changes to files has ticked past
// the last change of the file at path (a few milliseconds at most): a
// reading from then on may find it settled, and a later change gives it
// another time of change.
inline void WaitPastLastChange(const std::string& path) {
  const auto at = [](const struct timespec& t) {
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
  };
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return;
  for (struct timespec now{};;) {
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    if (at(now) > at(st.st_ctim)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "drainedf-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string path() const { return path_.string(); }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

  // Writes the bytes of text to name and returns the file's path.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string p = Path(name);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    return p;
  }

  // The same, with the time of the file's last change an hour back, as
  // most files have when they are read (a file changed just now keeps no
  // identity for the commands).
  std::string WriteSettled(const std::string& name, const std::string& text) const {
    const std::string p = Write(name, text);
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) std::abort();
    struct timespec past = st.st_mtim;
    past.tv_sec -= 3600;
    const struct timespec times[2] = {past, past};
    if (::utimensat(AT_FDCWD, p.c_str(), times, 0) != 0) std::abort();
    return p;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace drainedf
