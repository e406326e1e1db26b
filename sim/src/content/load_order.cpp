/*
 * Orders packs round by round. link_requirements counts what each pack still waits for and notes
 * who waits for it; place_in_rounds uses up those counts as it places packs. When fewer packs are
 * placed than were given, order_packs finds the rest by the counts still above zero.
 */
#include "content/load_order.hpp"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

namespace sim::content {
namespace {

/// A pack's place among the requirements.
struct Node {
    std::size_t unplaced_requirements = 0;
    std::vector<std::size_t> required_by;
};

Loaded<std::vector<Node>> link_requirements(std::span<const PackInfo> packs) {
    std::map<std::string_view, std::size_t> positions;
    for (const PackInfo& pack : packs) {
        // `size()` is read before the insertion, so it is the pack's index, but only while ids are
        // distinct.
        positions.emplace(pack.id, positions.size());
    }

    std::vector<Node> nodes(packs.size());
    for (std::size_t pack = 0; pack < packs.size(); ++pack) {
        for (const std::string& id : packs[pack].requires_) {
            const auto required = positions.find(id);
            if (required == positions.end()) {
                return refuse(ContentError::MissingDependency{packs[pack].id, id});
            }
            nodes[required->second].required_by.push_back(pack);
            // An id listed twice counts twice here and in `required_by`, so the count can still
            // come down to zero.
            ++nodes[pack].unplaced_requirements;
        }
    }
    return nodes;
}

/// Every pack that does not wait for a cycle, in load order.
std::vector<std::size_t> place_in_rounds(std::span<const PackInfo> packs, std::span<Node> nodes) {
    std::vector<std::size_t> ready;
    for (std::size_t pack = 0; pack < packs.size(); ++pack) {
        if (nodes[pack].unplaced_requirements == 0) {
            ready.push_back(pack);
        }
    }

    std::vector<std::size_t> order;
    while (!ready.empty()) {
        std::ranges::sort(ready, {}, [&](std::size_t pack) -> auto& { return packs[pack].id; });
        // `ready` is emptied first, so packs freed in this round wait for the next: if b requires
        // a, and c requires nothing, the order is a, c, b.
        for (const std::size_t pack : std::exchange(ready, {})) {
            order.push_back(pack);
            for (const std::size_t waiting : nodes[pack].required_by) {
                if (--nodes[waiting].unplaced_requirements == 0) {
                    ready.push_back(waiting);
                }
            }
        }
    }
    return order;
}

} // namespace

Loaded<std::vector<std::size_t>> order_packs(std::span<const PackInfo> packs) {
    auto nodes = link_requirements(packs);
    if (!nodes) {
        return std::unexpected(nodes.error());
    }
    std::vector<std::size_t> order = place_in_rounds(packs, *nodes);
    if (order.size() == packs.size()) {
        return order;
    }

    ContentError::DependencyCycle cycle;
    for (std::size_t pack = 0; pack < packs.size(); ++pack) {
        // A pack that requires only itself ends up here too, its count stuck at 1.
        if ((*nodes)[pack].unplaced_requirements > 0) {
            cycle.ids.push_back(packs[pack].id);
        }
    }
    return refuse(std::move(cycle));
}

} // namespace sim::content
