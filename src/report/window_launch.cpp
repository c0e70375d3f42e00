/*
 * Replaces the running process with a separate window program, looked up relative to the folder of
 * the current executable. StartWindow finds that folder, makes the file argument absolute, builds
 * the candidate paths and calls execv on them in order. A successful execv does not return, so
 * whatever follows it is the failure path and the returned string is an error text.
 */
#include "report/window_launch.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

#include "analysis/visible_text.h"

namespace drainedf {

std::optional<std::string> ExecutableFolder() {
  std::string path(PATH_MAX, '\0');
  // readlink adds no terminator and cuts a long target silently, so a result that fills the whole
  // buffer may be truncated and is refused.
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return std::nullopt;
  path.resize(static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  // For an executable directly in the root the slash is at 0, and the folder is "/" rather than an
  // empty string.
  return path.substr(0, slash == 0 ? 1 : slash);
}

std::vector<std::string> WindowProgramPaths(const std::string& folder,
                                            const std::string& relativePath) {
  const std::string base = folder == "/" ? "" : folder;
  return {base + "/" + kWindowProgram, base + "/" + relativePath + "/" + kWindowProgram};
}

std::string AbsolutePath(const std::string& file) {
  if (!file.empty() && file.front() == '/') return file;
  std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
  if (!cwd) return file;  // no current folder to name: the path as given
  std::string absolute = std::string(cwd.get()) + "/" + file;
  // Longer than the system takes in one path: as given, for the window
  // program to open from the same working folder, which it starts in.
  if (absolute.size() >= PATH_MAX) return file;
  return absolute;
}

std::string StartWindow(const std::optional<std::string>& file) {
  const std::optional<std::string> folder = ExecutableFolder();
  if (!folder) return "Cannot start the window: the folder of drainedf is unknown.";
  const std::optional<std::string> path = file ? std::optional(AbsolutePath(*file)) : std::nullopt;
  const std::vector<std::string> programs = WindowProgramPaths(*folder, DRAINEDF_WINDOW_RELATIVE);
  for (const std::string& program : programs) {
    // argv only points into program and path, which therefore have to outlive the call, and execv
    // needs the null pointer at its end.
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    if (path) argv.push_back(const_cast<char*>(path->c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    // Only a missing program leads on to the next candidate; another error, such as a denied
    // permission, ends the search so that its own cause is reported.
    if (errno != ENOENT)
      return "Cannot start the window program \"" + VisibleText(program) + "\":\n"
             + std::strerror(errno) + ".";
  }
  return "Cannot start the window: there is no " + std::string(kWindowProgram) + " in \""
         + VisibleText(*folder) + "\" or in \""
         + VisibleText(programs.back().substr(0, programs.back().rfind('/'))) + "\".";
}

}  // namespace drainedf
