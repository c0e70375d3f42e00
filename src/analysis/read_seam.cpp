/*
 * Keeps one callback and one settling time for the whole process behind a mutex, so that they can
 * be set on one thread and read on another.
 */
#include "analysis/read_seam.h"

#include <mutex>

namespace drainedf::ReadTestSeam {
namespace {

// The coarsest clock of a file system in use (two seconds) has ticked since.
constexpr std::chrono::nanoseconds kSettlingTime = std::chrono::seconds(3);

struct Seam {
  std::mutex mutex;
  std::function<void(Pass)> afterPass;
  std::chrono::nanoseconds settling = kSettlingTime;
};

Seam& TheSeam() {
  static Seam seam;
  return seam;
}

}  // namespace

void SetAfterPass(std::function<void(Pass)> call) {
  Seam& s = TheSeam();
  const std::lock_guard lock(s.mutex);
  s.afterPass = std::move(call);
}

void AfterPass(Pass pass) {
  Seam& s = TheSeam();
  std::function<void(Pass)> call;
  {
    const std::lock_guard lock(s.mutex);
    if (!s.afterPass) return;
    // Copied under the lock but called after its release: a callback that itself calls
    // SetAfterPass would otherwise block on the mutex.
    call = s.afterPass;
  }
  call(pass);
}

void SetSettlingTime(std::chrono::nanoseconds time) {
  Seam& s = TheSeam();
  const std::lock_guard lock(s.mutex);
  s.settling = time;
}

std::chrono::nanoseconds SettlingTime() {
  Seam& s = TheSeam();
  const std::lock_guard lock(s.mutex);
  return s.settling;
}

// Takes the lock twice, so another thread may briefly see one setting reset and the other not.
void Reset() {
  SetAfterPass({});
  SetSettlingTime(kSettlingTime);
}

}  // namespace drainedf::ReadTestSeam
