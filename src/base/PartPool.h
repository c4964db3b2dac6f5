#pragma once
// Runs the parts of one job side by side: a large decode cut into pieces
// takes a fraction of its time, and the faults of its fresh memory are
// taken on several cores at once.
//
// The threads are made on the first call that asks for them and kept
// (asleep on a condition variable, waking nothing) for the next one, so
// what a thread keeps warm between calls (its parser's buffers) stays warm.
// A call made while another runs runs its parts itself, one after another.
#include <functional>

namespace qm {

// Runs part(0) … part(parts - 1) and returns when all have run; part 0 runs
// on the calling thread. `part` must not throw.
void runInParts(int parts, const std::function<void(int)>& part);

// How many parts can run at once here, the calling thread's included
// (never below 1).
int partsAtOnce();

}  // namespace qm
