#pragma once
// The benchmarks' main: runs them on the data folder's SQLite files, then (unless files only) the same benchmarks
// again with the folder's databases copied onto a PostgreSQL server, and prints each service beside its bare
// statements on both, as ratios. A service benchmark named "X" pairs with "X/bare".
//
// The server is the one QEL_BENCH_SERVER names (a libpq connection string of an empty database in the C collation),
// or else one the benchmark starts of its own in a temporary folder, as the tests do.
namespace qel::bench {

enum class Backends { FilesOnly, Both };

int runBenchmarks(int argc, char** argv, Backends backends = Backends::Both);

}  // namespace qel::bench
