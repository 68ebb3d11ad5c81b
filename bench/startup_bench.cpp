// The start: from launching the program to its first title frame, headless,
// with a fresh data folder (so the progress store is made too), against the
// yardstick program startup_baseline, which loads the same libraries and
// only initialises SDL. The two run in turn, each iteration one of each, so
// a busy machine slows both alike; the counter vs_baseline is the game's
// time over the yardstick's. Target: at most 1.5.
//
// The game runs as `squad --headless --frames 1 --seed 1 --data-dir DIR`:
// the launch, the title scene's set-up (its textures decoded) and its first
// frame, then the end of the program. Its progress store is made in the run
// and the player touches nothing, so the run waits for the disk nowhere:
// neither as the store is made, nor at its first commit, nor at its close.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs `args` to its end with its output thrown away; the wall-clock
// seconds it took, or a negative number when it failed.
double run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StartToTheFirstTitleFrame(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / "squad-startup-bench";
    const std::vector<std::string> game = {SQUAD_PROGRAM, "--headless", "--frames", "1",
                                           "--seed",      "1",          "--data-dir", data.string()};
    const std::vector<std::string> baseline = {STARTUP_BASELINE};
    double gameTotal = 0, baselineTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(data, ec);  // a fresh data folder every time
        state.ResumeTiming();
        const double g = run(game);
        state.PauseTiming();
        const double b = run(baseline);
        state.ResumeTiming();
        if (g < 0 || b < 0) {
            state.SkipWithError("a program failed to run");
            break;
        }
        gameTotal += g;
        baselineTotal += b;
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameTotal / n * 1e3;
    state.counters["baseline_ms"] = baselineTotal / n * 1e3;
    state.counters["vs_baseline"] = baselineTotal > 0 ? gameTotal / baselineTotal : 0;
}
BENCHMARK(BM_StartToTheFirstTitleFrame)->Iterations(40)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
