/*
 * Holds a permutation of the queue's indices: reset builds it, and after and before both go
 * through step, which finds an index's place and returns the neighbouring index.
 */
#include "app/queue_order.h"

#include <algorithm>
#include <numeric>

QueueOrder::QueueOrder()
    : _random(std::random_device{}()) {}

void QueueOrder::reset(int size, int current, bool shuffled) {
    _order.resize(std::max(size, 0));
    std::iota(_order.begin(), _order.end(), 0);
    if (!shuffled || _order.isEmpty())
        return;
    std::shuffle(_order.begin(), _order.end(), _random);
    // What plays goes on playing: the shuffled order starts from it.
    const auto found = std::find(_order.begin(), _order.end(), current);
    if (found != _order.end())
        std::iter_swap(_order.begin(), found);
}

std::optional<int> QueueOrder::after(int index, bool wrap) const {
    return step(index, +1, wrap);
}

std::optional<int> QueueOrder::before(int index, bool wrap) const {
    return step(index, -1, wrap);
}

// An index missing from the order, or a queue of fewer than two items, has no neighbour even with
// wrap.
std::optional<int> QueueOrder::step(int index, int direction, bool wrap) const {
    const qsizetype at = _order.indexOf(index);
    const qsizetype size = _order.size();
    if (at < 0 || size < 2)
        return std::nullopt;
    qsizetype next = at + direction;
    if (next < 0 || next >= size) {
        if (!wrap)
            return std::nullopt;
        // Adding size first keeps the remainder non-negative: with 5 items, -1 becomes 4 and 5
        // becomes 0.
        next = (next + size) % size;
    }
    return _order.at(next);
}
