#pragma once

// Counts every heap allocation of the process (a replacement of the global operator new, linked into a bench that
// wants to show its frames allocate nothing in steady state).
namespace BenchSupport {

long AllocationCount();

}  // namespace BenchSupport
