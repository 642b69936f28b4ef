// Benchmarks of the framework; each file of this folder adds its own cases.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
