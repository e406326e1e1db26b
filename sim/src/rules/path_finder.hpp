#pragma once

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"
#include "rules/indexes.hpp"
#include "rules/routes.hpp"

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
/// it is then; only memory is kept between them, so that a short route costs little on a large map,
/// and what a search learned of the world serves those that are told it has not changed.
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

        /// What searches learned of a province that they tried to enter. For one country in one
        /// state of the world, whether it may enter and what the way in costs; for one target, the
        /// estimate from there. Either is the same for every such search, wherever it starts.
        struct Known {
            u64 still_to_go = 0; ///< the estimate to the target of `aim`
            Going going;
            u32 lesson = 0;    ///< the one that `open` and `going` belong to; none is 0
            u32 aim = 0;       ///< the one that `still_to_go` belongs to; none is 0
            bool open = false; ///< the country may enter it
        };

        /// The searches that share what they learn: a new lesson for each country and whenever the
        /// world may have changed, and a new aim with it and for each target.
        struct Lesson {
            u32 number = 0;
            u32 aim = 0;
            CountryId country;
            ProvinceId target;
        };

        IdList<ProvinceId, Node> nodes_;
        std::vector<ProvinceId> reached_;
        Candidates candidates_;
        KnownWars wars_; ///< an order between two searches may declare a war
        IdList<ProvinceId, Known> known_;
        Lesson lesson_;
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

    /// The same, for a caller that has changed nothing that a search reads since the last search
    /// of this finder. What the searches since its last `find_path` learned of the provinces then
    /// serves again: for the same country, whether it may enter them and what that costs, and for
    /// the same target, the estimates from them.
    std::optional<Route> find_path_again(CountryId country, ProvinceId from, ProvinceId to);

private:
    std::optional<Route> search(CountryId country, ProvinceId from, ProvinceId to);
    /// None is sought from a province to itself, nor to one that the country may not enter.
    bool worth_a_search(CountryId country, ProvinceId from, ProvinceId to,
                        const WarTable& wars) const;
    void prepare_lesson(CountryId country, ProvinceId to);
    void forget_last_search();
    /// Notes the province's node as reached at `cost`, and the province as a candidate.
    void reach(Memory::Node& node, ProvinceId province, u64 cost, ProvinceId predecessor,
               u64 still_to_go);
    ProvinceId take_best_candidate();
    Route trace_back(ProvinceId from, ProvinceId to) const;

    Memory own_memory_;      ///< for a finder given none
    bool in_lesson_ = false; ///< the last search began or went on with the memory's lesson
    const geo::Geography& geo_;
    const content::Content& content_;
    const world::WorldState& world_;
    Memory& memory_;
};

} // namespace sim::military
