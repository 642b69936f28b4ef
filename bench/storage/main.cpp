// Benchmarks of the storage layer; each file of this folder adds its own cases.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
