#pragma once

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"
#include "rules/indexes.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace sim::military {

/// The provinces after the start, ending with the target.
using Route = std::vector<ProvinceId>;

/// Finds routes by A* over the provinces that a country may enter. Each search sees the world as
/// it is then; only memory is kept between them, so that a short route costs little on a large map.
class PathFinder {
public:
    /// What the searches keep between them, each finding it as if new. A caller that keeps it from
    /// one day to the next spares setting up every province again.
    class Memory {
    private:
        friend class PathFinder;

        static constexpr u64 UNREACHED = std::numeric_limits<u64>::max();

        struct Node {
            u64 cost = UNREACHED;
            ProvinceId predecessor;
            bool expanded = false; ///< at this cost, so that doing it again would change nothing
        };

        /// The estimated cost of the whole route through a province. Of equal estimates the lower
        /// province is tried first, and that decides between routes of equal cost.
        using Candidate = std::pair<u64, ProvinceId>;

        /// The candidates to try, the least first: a min-heap, and beside it the least that came in
        /// since it was last given out. A search that closes in on its goal gives that one out next
        /// most of the time, and then it never goes through the heap. Candidates are ordered
        /// totally and equal ones are alike, so any queue that gives out the least gives the same
        /// order.
        class Candidates {
        public:
            bool empty() const { return !held_ && heap_.empty(); }

            void clear() {
                held_.reset();
                heap_.clear();
            }

            void push(Candidate candidate) {
                if (held_ && !(candidate < *held_)) {
                    push_to_heap(candidate);
                    return;
                }
                if (held_) {
                    push_to_heap(*held_);
                }
                held_ = candidate;
            }

            /// The least. There must be one.
            Candidate pop() {
                if (held_ && (heap_.empty() || *held_ < heap_.front())) {
                    return *std::exchange(held_, std::nullopt);
                }
                std::ranges::pop_heap(heap_, std::greater{});
                const Candidate least = heap_.back();
                heap_.pop_back();
                return least;
            }

        private:
            void push_to_heap(Candidate candidate) {
                heap_.push_back(candidate);
                std::ranges::push_heap(heap_, std::greater{});
            }

            std::optional<Candidate> held_;
            std::vector<Candidate> heap_; ///< a min-heap
        };

        /// The war table of the world as it is at a search, built again only when the wars have
        /// changed since the last one, as an order between two searches may declare a war. The
        /// table is a function of the list of wars and the number of countries alone.
        class CurrentWars {
        public:
            const WarTable& of(const world::WorldState& world);

        private:
            std::vector<war::War> wars_;
            std::size_t countries_ = 0;
            std::optional<WarTable> table_;
        };

        IdList<ProvinceId, Node> nodes_;
        std::vector<ProvinceId> reached_;
        Candidates candidates_;
        CurrentWars wars_;
    };

    PathFinder(const geo::Geography& geo, const content::Content& content,
               const world::WorldState& world)
        : PathFinder(geo, content, world, own_memory_) {}

    /// Searches in `memory`, which is to outlive the finder.
    PathFinder(const geo::Geography& geo, const content::Content& content,
               const world::WorldState& world, Memory& memory)
        : geo_(geo), content_(content), world_(world), memory_(memory) {}

    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    /// None if there is no route, or `from` is `to`. The start itself need not be enterable.
    std::optional<Route> find_path(CountryId country, ProvinceId from, ProvinceId to);

private:
    void forget_last_search();
    void reach(ProvinceId province, u64 cost, ProvinceId predecessor, geo::Point goal);
    ProvinceId take_best_candidate();
    Route trace_back(ProvinceId from, ProvinceId to) const;

    Memory own_memory_; ///< for a finder given none
    const geo::Geography& geo_;
    const content::Content& content_;
    const world::WorldState& world_;
    Memory& memory_;
};

} // namespace sim::military
