/*
 * Finds and runs the external tools that benches compare with, and starts Google Benchmark with
 * interleaved arms. A tool's path from FindOnPath goes into a Command, whose Run can then be timed
 * on its own because the argument list is already built. RunWithRatios is a whole main: start-up,
 * run, then the ratio lines.
 */
#include "Bench/Support/BenchSupport.h"

#include "Bench/Support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace BenchSupport {

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The bound includes the size so that an empty last entry still counts. An empty entry means
    // the current folder: "/usr/bin:" tries /usr/bin/name and then ./name.
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

// _argv points into the strings of _args, so _args must not change after this.
Command::Command(std::vector<std::string> argv) : _args(std::move(argv)) {
    for (auto& a : _args) _argv.push_back(a.data());
    _argv.push_back(nullptr);
}

// False covers a failed start, death by a signal and a non-zero exit alike.
bool Command::Run() const {
    pid_t pid = 0;
    if (posix_spawn(&pid, _argv[0], nullptr, nullptr, _argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Command CurlParallel(const std::string& curl, const std::string& configPath, int maxParallel,
                     const std::vector<std::pair<std::string, std::string>>& downloads) {
    // Closed on return, so the config is fully written before the caller can run the command.
    std::ofstream out(configPath);
    for (const auto& [url, output] : downloads) out << "url = \"" << url << "\"\noutput = \"" << output << "\"\n";
    return Command({curl, "--parallel", "--parallel-max", std::to_string(maxParallel), "--silent", "--show-error",
                    "--no-progress-meter", "--fail", "--config", configPath});
}

std::filesystem::path ScratchFolder(const std::string& prefix) {
    const char* chosen = std::getenv("LUMORA_BENCH_DIR");
    const std::filesystem::path base =
        chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path();
    const std::filesystem::path folder = base / (prefix + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

bool InitializeInterleaved(int& argc, char**& argv) {
    // Static, because argv points into these after the function returns. The option goes before
    // the user's own arguments, so one given on the command line is parsed later and wins.
    static std::string interleave = "--benchmark_enable_random_interleaving=true";
    static std::vector<char*> args;
    args = {argv[0], interleave.data()};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

int RunWithRatios(int argc, char** argv, std::initializer_list<RatioLine> lines) {
    if (!InitializeInterleaved(argc, argv)) return 1;
    RatioReporter reporter(1e6);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const RatioLine& line : lines) reporter.PrintRatio(line.arm, line.baseline, line.label, "us");
    return 0;
}

}  // namespace BenchSupport
