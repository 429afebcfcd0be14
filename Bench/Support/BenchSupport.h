#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// What the benches share: finding and running a baseline tool, their scratch folder and their start-up.
namespace BenchSupport {

// The full path of `name` on PATH, or empty when it is not there.
std::string FindOnPath(const std::string& name);
// A baseline tool's command line, prepared once so running it inside a timed loop costs only the process itself.
class Command {
public:
    // argv[0] is a full path.
    explicit Command(std::vector<std::string> argv);
    // Runs it with this process's environment and waits; true when it exited with 0.
    bool Run() const;

private:
    std::vector<std::string> _args;
    std::vector<char*> _argv;
};

// `curl --parallel --parallel-max N` fetching every (url, output file) pair, through a config file at `configPath`.
Command CurlParallel(const std::string& curl, const std::string& configPath, int maxParallel,
                     const std::vector<std::pair<std::string, std::string>>& downloads);
// LUMORA_BENCH_DIR when set, else the temp folder, joined with "<prefix>-<pid>" (created).
std::filesystem::path ScratchFolder(const std::string& prefix);
// Google Benchmark's start-up with the arms interleaved at random, so load from anything else on the machine falls
// on all of them alike. False when an argument was not understood.
bool InitializeInterleaved(int& argc, char**& argv);

// An arm, its same-run baseline, and the label of the line that prints their ratio.
struct RatioLine {
    const char* arm;
    const char* baseline;
    const char* label;
};
// A bench's main: runs the arms interleaved and prints one ratio line per pair, times in microseconds.
int RunWithRatios(int argc, char** argv, std::initializer_list<RatioLine> lines);

}  // namespace BenchSupport
