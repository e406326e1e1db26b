/*
 * Implements the ordered array with its lookup by id, and comparison of values. The elements live
 * in a list, whose iterators survive insertions and other removals, so the index can hold on to
 * them. The index is built by the first search and kept in step by every later change.
 */
#include "content/value.hpp"

namespace sim::content {
namespace {

/// An id that is or holds a NaN does not even equal itself, and has no place in an ordered index.
bool can_match(const Value& id) {
    return std::equal_to{}(id, id);
}

} // namespace

void Array::push_back(Value value) {
    const auto element = elements_.insert(elements_.end(), std::move(value));
    if (index_) {
        add_to_index(element);
    }
}

Table* Array::find_entry(const Value& id) {
    const auto found = first_with(id);
    return found != index_->end() ? found->second->as<Table>() : nullptr;
}

void Array::remove_entry(const Value& id) {
    if (const auto found = first_with(id); found != index_->end()) {
        // The index key refers to the id inside the element, so the node must leave the index
        // before the element is destroyed.
        elements_.erase(index_->extract(found).mapped());
    }
}

Array::Index::iterator Array::first_with(const Value& id) {
    if (!index_) {
        index_ = std::make_unique<Index>();
        for (auto element = elements_.begin(); element != elements_.end(); ++element) {
            add_to_index(element);
        }
    }
    // `lower_bound` gives the first of several equal ids, or the next higher id if there is none,
    // hence the comparison below.
    const auto found = can_match(id) ? index_->lower_bound(id) : index_->end();
    return found != index_->end() && found->first.get() == id ? found : index_->end();
}

void Array::add_to_index(Position element) {
    if (const Value* id = element->find(ID_KEY); id && can_match(*id)) {
        // `emplace` puts an equal key after those already there, which keeps duplicates in array
        // order.
        index_->emplace(*id, element);
    }
}

std::partial_ordering operator<=>(const Array& a, const Array& b) {
    return a.elements_ <=> b.elements_;
}

const Value* Value::find(std::string_view key) const {
    const auto* table = as<Table>();
    if (!table) {
        return nullptr;
    }
    const auto found = table->find(key);
    return found != table->end() ? &found->second : nullptr;
}

std::partial_ordering operator<=>(const Value& a, const Value& b) {
    return a.data <=> b.data;
}

} // namespace sim::content
