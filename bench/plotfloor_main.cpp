// plotfloor: the floor as a program of its own. Reads each FILE with the
// floor's one pass and prints the seconds spent in the passes (the process's
// start not included), then the files and the flows read:
//   plotfloor FILE...
#include <chrono>
#include <cstdio>

#include "floor.h"

int main(int argc, char** argv) {
  double seconds = 0;
  std::size_t flows = 0;
  for (int i = 1; i < argc; ++i) {
    const auto start = std::chrono::steady_clock::now();
    flows += drainedf::bench::Floor(argv[i]).size();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::printf("%.6f s in the passes, %d files, %zu flows\n", seconds, argc - 1, flows);
  return 0;
}
