// Starting the window program from the Qt-free front.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace drainedf {

inline constexpr const char* kWindowProgram = "drainedf-window";

// The folder of the running executable (from /proc/self/exe).
std::optional<std::string> ExecutableFolder();

// Where the window program may stand, in the order tried: beside the front
// (the build tree), then where the install puts it, relativePath from the
// front's folder.
std::vector<std::string> WindowProgramPaths(const std::string& folder,
                                            const std::string& relativePath);

// The file's path as the file-open dialog would give it: a relative path gets
// the current folder in front, byte for byte; an absolute one stays, and so
// does a relative one that would become longer than a path can be (the
// window program starts in the same working folder).
std::string AbsolutePath(const std::string& file);

// Replaces this process with the window program, passing the file's bytes
// unchanged. Returns only when no window program could be started, with the
// words that say why.
std::string StartWindow(const std::optional<std::string>& file);

}  // namespace drainedf
