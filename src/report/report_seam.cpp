/*
 * Keeps one process-wide hook behind a mutex; BeforeStep copies it under the lock and calls the
 * copy after release, so a hook may itself call SetBeforeStep without deadlock.
 */
#include "report/report_seam.h"

#include <mutex>

namespace drainedf::ReportTestSeam {
namespace {

struct Seam {
  std::mutex mutex;
  std::function<void(Step)> beforeStep;
};

Seam& TheSeam() {
  static Seam seam;
  return seam;
}

}  // namespace

void SetBeforeStep(std::function<void(Step)> call) {
  Seam& s = TheSeam();
  const std::lock_guard lock(s.mutex);
  s.beforeStep = std::move(call);
}

void BeforeStep(Step step) {
  Seam& s = TheSeam();
  std::function<void(Step)> call;
  {
    const std::lock_guard lock(s.mutex);
    if (!s.beforeStep) return;
    call = s.beforeStep;
  }
  call(step);
}

}  // namespace drainedf::ReportTestSeam
