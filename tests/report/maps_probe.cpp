// Preloaded into a program (LD_PRELOAD): when the program ends, copies its
// memory map, /proc/self/maps, to the file that DRAINEDF_MAPS_TO names, so
// that a test sees every library the real process had loaded.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

__attribute__((destructor)) void CopyMapsAtExit() {
  const char* to = std::getenv("DRAINEDF_MAPS_TO");
  if (to == nullptr) return;
  const int in = ::open("/proc/self/maps", O_RDONLY);
  const int out = ::open(to, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  char buf[4096];
  for (ssize_t n; in >= 0 && out >= 0 && (n = ::read(in, buf, sizeof buf)) > 0;)
    if (::write(out, buf, static_cast<std::size_t>(n)) != n) break;
  if (in >= 0) ::close(in);
  if (out >= 0) ::close(out);
}

}  // namespace
