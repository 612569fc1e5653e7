#pragma once
// The benchmarks' main: runs them, then prints each service beside its bare SQLite queries as a ratio.
// A service benchmark named "X" pairs with "X/bare".
namespace qel::bench {

int runBenchmarks(int argc, char** argv);

}  // namespace qel::bench
