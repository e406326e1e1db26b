// What the engine asks of a game in its second year, in a frame: saving and loading it, and the
// views the map draws from. Each runs on the default world of seed 1936 after 365 days.

#include "game/save.hpp"
#include "game/simulation.hpp"
#include "views/labels.hpp"
#include "views/map_modes.hpp"
#include "views/stacks.hpp"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

constexpr int DAYS = 365;
constexpr int HOURS_PER_DAY = 24;

// The first call plays 365 * 24 = 8760 ticks; later calls, from whichever benchmark, get the same
// const game. The benchmarks call this before their timed loops, so that the play stays out of the
// measured time.
const sim::sim::Simulation& a_year_on() {
    static const sim::sim::Simulation game = [] {
        sim::sim::Simulation played = sim::sim::Simulation::create({});
        for (int hour = 0; hour < DAYS * HOURS_PER_DAY; ++hour) {
            played.tick();
        }
        return played;
    }();
    return game;
}

void encode_save(benchmark::State& state) {
    const sim::sim::Simulation& game = a_year_on();
    for ([[maybe_unused]] auto _ : state) {
        // Times both steps: building the save from the game and encoding it.
        benchmark::DoNotOptimize(game.to_save().encode());
    }
}

void decode_save(benchmark::State& state) {
    // Encoded once, ahead of the loop, so that only the decoding is timed.
    const std::string bytes = a_year_on().to_save().encode();
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(sim::save::SaveGame::decode(bytes));
    }
}

void info_images(benchmark::State& state) {
    const sim::sim::Simulation& game = a_year_on();
    // The benchmark's argument picks the map mode, from 0 to 5 as registered below.
    const views::MapMode mode = views::map_mode(state.range(0));
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(views::info_images(game.geo, game.world, mode, -1, std::nullopt));
    }
}

void unit_stacks(benchmark::State& state) {
    const sim::sim::Simulation& game = a_year_on();
    for ([[maybe_unused]] auto _ : state) {
        // Argument 0 passes false and argument 1 passes true, so the two cases are timed apart.
        benchmark::DoNotOptimize(
            views::unit_stacks(game.geo, *game.content, game.world, state.range(0) != 0));
    }
}

void country_labels(benchmark::State& state) {
    const sim::sim::Simulation& game = a_year_on();
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(views::country_labels(game.geo, game.world));
    }
}

BENCHMARK(encode_save)->Unit(benchmark::kMicrosecond);
BENCHMARK(decode_save)->Unit(benchmark::kMicrosecond);
// DenseRange includes both ends, so this makes six runs, one for each argument from 0 to 5.
BENCHMARK(info_images)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(unit_stacks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(country_labels)->Unit(benchmark::kMicrosecond);

} // namespace
