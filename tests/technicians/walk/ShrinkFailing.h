#pragma once

// Delta debugging over a list: the shortest list found that still fails.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace vta::test {

// Removes chunks of the list, halving their size each time no removal keeps the failure,
// down to single elements; every candidate is run through `stillFails`, at most `runs`
// times in all. The result still fails (the input is returned when nothing smaller does).
template <typename T>
std::vector<T> shrinkFailing(std::vector<T> items,
                             const std::function<bool(const std::vector<T> &)> &stillFails, int runs) {
    std::size_t chunks = 2;
    while (items.size() > 1 && runs > 0) {
        const std::size_t size = (items.size() + chunks - 1) / chunks;
        bool removed = false;
        for (std::size_t start = 0; start < items.size() && runs > 0; start += size) {
            std::vector<T> rest(items.begin(), items.begin() + std::ptrdiff_t(start));
            rest.insert(rest.end(), items.begin() + std::ptrdiff_t(std::min(items.size(), start + size)),
                        items.end());
            --runs;
            if (stillFails(rest)) {
                items = std::move(rest);
                chunks = std::max<std::size_t>(chunks - 1, 2);
                removed = true;
                break;
            }
        }
        if (!removed) {
            if (size == 1)
                break;
            chunks = std::min(items.size(), chunks * 2);
        }
    }
    return items;
}

} // namespace vta::test
