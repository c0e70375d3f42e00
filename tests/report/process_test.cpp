// The real executable, as a shell runs it: its output checked, the
// libraries it maps, and the window program it starts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "run_process.h"
#include "test_files.h"

namespace drainedf {
namespace {

// Starts the built executable, or a copy of it in a temporary tree, and checks what the process
// leaves behind. The report tests look at the status, the error text and the memory map that a
// preloaded probe writes when the process ends. The window tests put a shell script where the
// window program belongs; it records its arguments in a file beside itself, which is read back
// after the run. They work on a copy because the executable looks for the window program starting
// from its own folder. A record left by an earlier run must be removed before the next one, or it
// could be taken for the new result.
const std::string kDrainedf = DRAINEDF_EXE;
const std::string kProbe = DRAINEDF_MAPS_PROBE;

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ReportProcess, FailsWhenItsOutputCannotBeWritten) {
  // Help and version are included because they too must notice that their text did not arrive.
  const std::vector<std::vector<std::string>> commands = {
      {"--report", kSixDays},
      {"--report", kSixDays, "--json", "--curve"},
      {"--report", kSixDays, kSixDays, "--csv"},
      {"--help"},
      {"--version"},
  };
  // The two targets fail for different reasons, and the system's own text for each has to reach
  // the user. Standard error is compared whole, so nothing else may be printed.
  const struct {
    StandardOutput output;
    std::string err;
  } targets[] = {
      {StandardOutput::DevFull, "Cannot write to standard output:\nNo space left on device.\n"},
      {StandardOutput::Closed, "Cannot write to standard output:\nBad file descriptor.\n"},
  };
  for (const auto& args : commands) {
    for (const auto& target : targets) {
      const ProcessRun run = RunProcess(kDrainedf, args, {target.output, {}, ""});
      EXPECT_EQ(run.status, 1) << args[0] << " " << target.err;
      EXPECT_EQ(run.err, target.err) << args[0];
    }
    // The same command with a working output succeeds, so the failures above come from the output
    // alone.
    EXPECT_EQ(RunProcess(kDrainedf, args).status, 0) << args[0];
  }
}

TEST(ReportProcess, MapsNoQtLibrary) {
  const TempDir dir;
  const std::string maps = dir.Path("maps");
  // The caller's sanitizer options are kept and one is added after a colon; an unset variable
  // counts as empty.
  const char* asan = std::getenv("ASAN_OPTIONS");
  ProcessSetup setup;
  setup.environment = {
      {"LD_PRELOAD", kProbe},
      {"DRAINEDF_MAPS_TO", maps},
      // The probe comes before a sanitizer's runtime in the list.
      {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"}};
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--report", kSixDays},
                                               {"--report", kSixDays, "--json"},
                                               {"--help"},
                                               {"--version"},
                                               {"--report", kSixDays, "--poe", "nan"}}) {
    // Otherwise a process that wrote no map would be judged by the map of the command before it.
    std::filesystem::remove(maps);
    const ProcessRun run = RunProcess(kDrainedf, args, setup);
    // The commands do not share one status: the last is a usage error and ends with 2.
    EXPECT_NE(run.status, -1);
    const std::string mapped = Contents(maps);
    // The probe saw the process: its own library and the C library are there.
    EXPECT_NE(mapped.find("maps_probe"), std::string::npos) << args[0];
    EXPECT_NE(mapped.find("/libc.so"), std::string::npos) << args[0];
    // An empty map would pass this check, so the two before it are needed to give it meaning.
    EXPECT_EQ(mapped.find("libQt"), std::string::npos) << args[0] << "\n" << mapped;
  }
}

// A stand-in window program that writes the arguments it gets, one a line.
void WriteFakeWindow(const std::string& path) {
  // The script uses $0, so its record lands beside it as NAME.args. Without arguments the loop
  // prints nothing, but the redirection still creates an empty file. The stream is a temporary,
  // closed at the end of its statement, so the script is complete before it is run.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path)
      << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n";
  ::chmod(path.c_str(), 0755);
}

// The target must not exist yet: copy_file throws rather than overwrite it.
void CopyFront(const std::string& to) {
  std::filesystem::create_directories(std::filesystem::path(to).parent_path());
  std::filesystem::copy_file(kDrainedf, to);
}

TEST(WindowFront, StartsTheWindowProgramWithTheFileAsBytes) {
  const TempDir dir;
  const std::string front = dir.Path("bin/drainedf");
  const std::string window = dir.Path("bin/drainedf-window");
  CopyFront(front);
  WriteFakeWindow(window);
  // A relative path is joined to the working folder and otherwise left alone. "sub/.." stays in
  // it, because dropping it could name another file if sub were a symbolic link. The bytes ff and
  // fe are not valid UTF-8 and must arrive unchanged.
  const struct {
    std::vector<std::string> args;
    std::string received;
  } cases[] = {
      {{}, ""},
      {{"r\xff\xfe d.plt"}, dir.path() + "/r\xff\xfe d.plt\n"},
      {{"sub/../f.plt"}, dir.path() + "/sub/../f.plt\n"},
      {{"/abs/f.plt"}, "/abs/f.plt\n"},
      {{"--", "-odd.plt"}, dir.path() + "/-odd.plt\n"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(window + ".args");
    const ProcessRun run = RunProcess(front, c.args, {StandardOutput::Pipe, {}, dir.path()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Contents(window + ".args"), c.received);
  }
}

TEST(WindowFront, PassesARelativePathTooLongToMakeAbsoluteAsGiven) {
  // The working folder and the file's relative path are each shorter than
  // the system takes in one path, together longer: the window program,
  // started in the same folder, gets the path as it was given and reads it.
  const TempDir dir;
  const std::string front = dir.Path("bin/drainedf");
  const std::string window = dir.Path("bin/drainedf-window");
  CopyFront(front);
  std::filesystem::create_directories(std::filesystem::path(window).parent_path());
  // Besides recording the argument, this script reads the file it names, which proves that the
  // path still works from the folder the window program runs in.
  std::ofstream(window) << "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"$0.args\"\n"
                           "cat -- \"$1\" > \"$0.read\"\n";
  ::chmod(window.c_str(), 0755);
  // A name of 200 bytes is within the limit for one component. Sixteen of them with slashes add
  // 3216 bytes to the temporary folder's path, and the file's path has 7 * 201 + 5 = 1412, so
  // together they exceed Linux's PATH_MAX of 4096 though neither does alone.
  const std::string part(200, 'd');
  std::string folder = dir.path(), file;
  for (int i = 0; i < 16; ++i) folder += "/" + part;
  for (int i = 0; i < 7; ++i) file += part + "/";
  file += "f.plt";
  ASSERT_GE(folder.size() + 1 + file.size(), std::size_t{PATH_MAX});
  // Made from the temporary folder down, a piece at a time.
  {
    std::string made = dir.path();
    const std::string whole = folder.substr(dir.path().size() + 1) + "/" + file;
    // Every folder is made and opened relative to the descriptor of its parent, so no call is
    // given the long path. The loop takes the names that end in a slash; f.plt has none and is
    // created after it.
    int at = ::open(made.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::size_t from = 0;
    for (std::size_t slash; (slash = whole.find('/', from)) != std::string::npos;
         from = slash + 1) {
      const std::string name = whole.substr(from, slash - from);
      ASSERT_EQ(::mkdirat(at, name.c_str(), 0700), 0);
      const int next = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::close(at);
      at = next;
    }
    const int fd = ::openat(at, "f.plt", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::write(fd, "1990.1 0 0 0 2.54 0 0 0\n", 24), 24);
    ::close(fd);
    ::close(at);
  }
  const ProcessRun run = RunProcess(front, {file}, {StandardOutput::Pipe, {}, folder});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Contents(window + ".args"), file + "\n");
  EXPECT_EQ(Contents(window + ".read"), "1990.1 0 0 0 2.54 0 0 0\n");
  // The report reads it as given too.
  const ProcessRun report =
      RunProcess(front, {"--report", file}, {StandardOutput::Pipe, {}, folder});
  EXPECT_EQ(report.status, 0) << report.err;
  // Removed from the bottom up: the names are too long for one call.
  std::filesystem::remove_all(std::filesystem::path(dir.path()) / part);
}

TEST(WindowFront, FindsTheInstalledWindowProgram) {
  const TempDir dir;
  const std::string front = dir.Path("usr/bin/drainedf");
  const std::string window = dir.Path("usr/bin/" DRAINEDF_WINDOW_RELATIVE "/drainedf-window");
  CopyFront(front);
  // Neither place holds a window program yet, and the message must name both folders that were
  // searched.
  const ProcessRun missing = RunProcess(front, {"f.plt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "Cannot start the window: there is no drainedf-window in \"" + dir.path()
                             + "/usr/bin\" or in \"" + dir.path()
                             + "/usr/bin/" DRAINEDF_WINDOW_RELATIVE "\".\n");
  // Nothing is put beside the executable, so this run can succeed only through the installed
  // folder.
  WriteFakeWindow(window);
  const ProcessRun run = RunProcess(front, {"/data/f.plt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Contents(window + ".args"), "/data/f.plt\n");
}

}  // namespace
}  // namespace drainedf
