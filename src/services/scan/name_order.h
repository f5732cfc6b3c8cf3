#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Ids of held entries in name order, each with its drive and the first bytes of
// its name, kept in runs of at most maxRun entries. Placing or removing an entry
// moves only the entries of its run, so a merge costs what it places and removes,
// however many are held; a rank is found by walking the runs' sizes. Most
// comparisons are settled by the first bytes held in the entries themselves; only
// names that agree in those are compared in full, through `less(a, b)` that the
// caller gives (true when id a's name sorts before id b's).
class NameOrder {
public:
    // The first sixteen bytes of a name, zero-padded, as two numbers that compare
    // as the bytes do.
    struct Head {
        uint64_t high = 0;
        uint64_t low = 0;
        friend bool operator==(const Head&, const Head&) = default;
        friend auto operator<=>(const Head&, const Head&) = default;
    };
    struct Ranked {
        uint32_t id;
        uint32_t drive;
        Head head;
    };

    static constexpr size_t maxRun = 512;

    static Head headOf(std::string_view name) {
        auto eightFrom = [name](size_t from) {
            uint64_t value = 0;
            for (size_t i = from; i < from + 8; ++i)
                value = value << 8 | (i < name.size() ? uint8_t(name[i]) : 0);
            return value;
        };
        return {eightFrom(0), eightFrom(8)};
    }

    size_t size() const { return _size; }
    size_t runs() const { return _runs.size(); }

    // Places entries, each after every held entry whose name is not after its own;
    // equal names among them keep the order they are given in. They are sorted
    // first, so that the search for each place starts where the one before ended.
    template <typename Less> void insert(std::vector<Ranked> entries, Less less) {
        if (entries.empty())
            return;
        std::stable_sort(entries.begin(), entries.end(), byName(less));
        if (_runs.empty())
            _runs.push_back(newRun());
        size_t run = 0;
        for (const Ranked& entry : entries) {
            // The first run whose last entry sorts after this one, or the last run:
            // galloping from the run of the previous entry. Only the one run of an
            // order that held nothing is ever empty.
            auto after = [&](size_t r) { return _runs[r].empty() || before(entry, _runs[r].back(), less); };
            size_t step = 1, low = run, high = run;
            while (high < _runs.size() && !after(high)) {
                low = high + 1;
                high = run + step;
                step *= 2;
            }
            high = std::min(high, _runs.size());
            while (low < high) {
                const size_t mid = low + (high - low) / 2;
                if (after(mid))
                    high = mid;
                else
                    low = mid + 1;
            }
            run = std::min(low, _runs.size() - 1);
            Run& target = _runs[run];
            target.insert(std::upper_bound(target.begin(), target.end(), entry, byName(less)), entry);
            ++_size;
            if (target.size() > maxRun) {
                Run tail = newRun();
                tail.assign(target.begin() + ptrdiff_t(target.size() / 2), target.end());
                target.resize(target.size() / 2);
                _runs.insert(_runs.begin() + ptrdiff_t(run) + 1, std::move(tail));
            }
        }
    }

    // Removes an entry, looked for among those of an equal name; false when it is
    // not held.
    template <typename Less> bool remove(const Ranked& entry, Less less) {
        auto run = std::partition_point(_runs.begin(), _runs.end(),
                                        [&](const Run& r) { return before(r.back(), entry, less); });
        for (; run != _runs.end(); ++run) {
            auto at = std::lower_bound(run->begin(), run->end(), entry, byName(less));
            for (; at != run->end() && !before(entry, *at, less); ++at) {
                if (at->id != entry.id)
                    continue;
                run->erase(at);
                --_size;
                if (run->empty())
                    _runs.erase(run);
                return true;
            }
            if (at != run->end())
                return false; // past the equal names
        }
        return false;
    }

    // Calls `visit(entry)` for the entries from rank `from` on, in order, until it
    // returns false.
    template <typename Visit> void walk(size_t from, Visit visit) const {
        for (const Run& run : _runs) {
            if (from >= run.size()) {
                from -= run.size();
                continue;
            }
            for (size_t i = from; i < run.size(); ++i)
                if (!visit(run[i]))
                    return;
            from = 0;
        }
    }

    // Calls `change(entry)` for every entry in order; it must not change the order.
    template <typename Change> void update(Change change) {
        for (Run& run : _runs)
            for (Ranked& entry : run)
                change(entry);
    }

private:
    using Run = std::vector<Ranked>;

    template <typename Less> static bool before(const Ranked& a, const Ranked& b, Less& less) {
        return a.head != b.head ? a.head < b.head : less(a.id, b.id);
    }
    // The same comparison, for the standard algorithms.
    template <typename Less> static auto byName(Less& less) {
        return [&less](const Ranked& a, const Ranked& b) { return before(a, b, less); };
    }

    // A run never grows past its first allocation.
    static Run newRun() {
        Run run;
        run.reserve(maxRun + 1);
        return run;
    }

    std::vector<Run> _runs;
    size_t _size = 0;
};
