// Seams for tests of a file that changes while it is read: a call after
// each pass of a reading over the file's bytes, where a test may change
// them, and how long a file must have been left alone before its identity
// vouches for its bytes.
#pragma once

#include <chrono>
#include <functional>

namespace drainedf::ReadTestSeam {

// The passes of one reading, in order. A reading on one thread makes one
// pass; a reading in chunks finds the chunks' seams, scans the chunks and
// scans again those that go on with a record begun before them (when there
// are any). FileRead ends every reading, before the file is looked at again.
enum class Pass { ChunksCut, ChunksScanned, ChunksScannedAgain, FileRead };

// Called on the reading's thread after each pass of every reading that
// follows; an empty function ends the calls.
void SetAfterPass(std::function<void(Pass)> call);
// What the readers call after each pass.
void AfterPass(Pass pass);

// How long before a reading began a file must have changed last for the
// identity of what was read to be kept (3 seconds unless a test says).
void SetSettlingTime(std::chrono::nanoseconds time);
std::chrono::nanoseconds SettlingTime();

// Back to no calls and 3 seconds.
void Reset();

}  // namespace drainedf::ReadTestSeam
