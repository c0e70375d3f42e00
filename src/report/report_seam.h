// A seam for tests of a report that runs out of memory: a call before each
// step that the report adds to the read command, where a test may throw.
#pragma once

#include <functional>

namespace drainedf::ReportTestSeam {

// The steps that follow the read command of a file, in order.
enum class Step { Intervals, Events, Agreement };

// Called on the file's thread before each step of every file analysed from
// now on; an empty function ends the calls.
void SetBeforeStep(std::function<void(Step)> call);
// What the report calls before each step.
void BeforeStep(Step step);

}  // namespace drainedf::ReportTestSeam
