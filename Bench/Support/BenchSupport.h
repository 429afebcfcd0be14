#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the benches share: finding and running a baseline tool, their scratch folder and their start-up.
namespace BenchSupport {

// The full path of `name` on PATH, or empty when it is not there.
std::string FindOnPath(const std::string& name);
// Runs `argv` (argv[0] a full path) with this process's environment and waits; true when it exited with 0.
bool RunQuietly(const std::vector<std::string>& argv);
// LUMORA_BENCH_DIR when set, else the temp folder, joined with "<prefix>-<pid>" (created).
std::filesystem::path ScratchFolder(const std::string& prefix);
// Google Benchmark's start-up with the arms interleaved at random, so load from anything else on the machine falls
// on all of them alike. False when an argument was not understood.
bool InitializeInterleaved(int& argc, char**& argv);

}  // namespace BenchSupport
