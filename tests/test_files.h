// The files that the tests share, and a temporary folder for the files that
// a test writes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

 private:
  std::filesystem::path path_;
};

}  // namespace drainedf
