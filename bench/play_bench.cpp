// The game's time: whole games played by the computer from their first day, and the slowest hour
// of each, which is what a frame has to absorb. Generating the world is not timed.
//
// Take medians: quorvel_bench --benchmark_filter=game --benchmark_repetitions=5
//     --benchmark_report_aggregates_only=true

#include "game/simulation.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace {

using sim::mapgen::MapGenParams;
using sim::sim::Simulation;

constexpr int DEFAULT_DAYS = 3650;
constexpr int LARGE_DAYS = 730;
constexpr int HOURS_PER_DAY = 24;

const MapGenParams LARGE{.width = 4800,
                         .height = 2400,
                         .land_provinces = 10000,
                         .sea_provinces = 1200,
                         .countries = 200};

/// The first day of a game, generated once for all the runs that start from it.
const Simulation& start_of(const MapGenParams& params) {
    static std::map<bool, Simulation> games;
    const bool large = params == LARGE;
    auto found = games.find(large);
    if (found == games.end()) {
        found = games.emplace(large, Simulation::create(params)).first;
    }
    return found->second;
}

void play(benchmark::State& state, const MapGenParams& params, int days) {
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        Simulation game = start_of(params);
        state.ResumeTiming();
        for (int hour = 0; hour < days * HOURS_PER_DAY; ++hour) {
            benchmark::DoNotOptimize(game.tick());
        }
        state.PauseTiming();
        benchmark::DoNotOptimize(game.checksum());
        game = {};
        state.ResumeTiming();
    }
}

/// Reports the slowest hour of the game as the time of an iteration.
void slowest_tick(benchmark::State& state, const MapGenParams& params, int days) {
    using Clock = std::chrono::steady_clock;
    for ([[maybe_unused]] auto _ : state) {
        Simulation game = start_of(params);
        Clock::duration slowest{};
        for (int hour = 0; hour < days * HOURS_PER_DAY; ++hour) {
            const Clock::time_point begin = Clock::now();
            benchmark::DoNotOptimize(game.tick());
            slowest = std::max(slowest, Clock::now() - begin);
        }
        state.SetIterationTime(std::chrono::duration<double>(slowest).count());
    }
}

void default_game(benchmark::State& state) {
    play(state, MapGenParams{}, DEFAULT_DAYS);
}
void large_game(benchmark::State& state) {
    play(state, LARGE, LARGE_DAYS);
}
void default_slowest_tick(benchmark::State& state) {
    slowest_tick(state, MapGenParams{}, DEFAULT_DAYS);
}
void large_slowest_tick(benchmark::State& state) {
    slowest_tick(state, LARGE, LARGE_DAYS);
}

BENCHMARK(default_game)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(large_game)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(default_slowest_tick)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(large_slowest_tick)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace
