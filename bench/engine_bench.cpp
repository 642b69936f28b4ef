/*
 * Supplies the program entry that runs the benchmarks linked with it.
 */
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/Node.h"

BENCHMARK_MAIN();
