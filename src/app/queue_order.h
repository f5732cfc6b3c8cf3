#pragma once

#include <QList>
#include <optional>
#include <random>

// The order the queue plays in: its own, or shuffled with the item playing when
// the shuffle began first; and its neighbours in that order, the ends wrapping
// round when the whole queue loops.
class QueueOrder {
public:
    QueueOrder();

    // A new order of `size` items in which `current` is first when shuffled.
    void reset(int size, int current, bool shuffled);
    // The item after (or before) `index` in the order; none past an end unless `wrap`.
    std::optional<int> after(int index, bool wrap) const;
    std::optional<int> before(int index, bool wrap) const;
    // Queue indices in play order.
    const QList<int>& order() const { return _order; }

private:
    std::optional<int> step(int index, int direction, bool wrap) const;

    QList<int> _order;
    std::mt19937 _random;
};
