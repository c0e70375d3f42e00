// The files read last, newest first, remembered between runs in the user's
// settings of the application. Paths are kept as the bytes that name them.
#pragma once

#include <string>
#include <vector>

namespace drainedf {

inline constexpr std::size_t kRecentFileCount = 8;

std::vector<std::string> RecentFiles();

// Puts path first, once, and keeps the newest kRecentFileCount.
void RememberRecentFile(const std::string& path);

}  // namespace drainedf
