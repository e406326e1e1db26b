// What a new game costs: the engine makes one for each new object, new game and loaded save.

#include "game/simulation.hpp"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using sim::mapgen::MapGenParams;

/// The most memory this process has held at once, in MiB. Meaningful when one benchmark runs alone
/// in its process, as scripts/bench runs them.
double peak_mebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kibibytes on Linux
}

void new_game(benchmark::State& state, const MapGenParams& params) {
    // The base content loads once in a process, as in the engine: not part of a game.
    benchmark::DoNotOptimize(sim::content::Content::base());
    for ([[maybe_unused]] auto _ : state) {
        sim::sim::Simulation game = sim::sim::Simulation::create(params);
        benchmark::DoNotOptimize(game);
    }
    state.counters["peak_MiB"] = peak_mebibytes();
}

BENCHMARK_CAPTURE(new_game, default, MapGenParams{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(new_game, large,
                  MapGenParams{.width = 4800,
                               .height = 2400,
                               .land_provinces = 10'000,
                               .sea_provinces = 1'200,
                               .countries = 200})
    ->Unit(benchmark::kMillisecond);

} // namespace
