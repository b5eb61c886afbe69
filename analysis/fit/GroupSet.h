#pragma once

// A set of group numbers below a size, one bit each, that says in O(1) how many members come
// before a member: a dense index of the members without a sorted list or a table per group.
// A bit per group and 4 bytes per 64 groups.
//
//   GroupSet(10, mark 7, 2, 7, 0)  -> Size() 3; Contains(2) true, Contains(3) false;
//                                     Rank(0) 0, Rank(2) 1, Rank(7) 2

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class GroupSet {
public:
    GroupSet() = default;

    // mark(insert) calls insert(group) for each member, group < size, in any order, repeats
    // allowed.
    template <typename Mark> GroupSet(std::size_t size, Mark mark) : words((size + 63) / 64) {
        mark([this](std::size_t group) { words[group / 64] |= std::uint64_t{1} << (group % 64); });
        before.reserve(words.size());
        std::uint32_t count = 0;
        for (const std::uint64_t word : words) {
            before.push_back(count);
            count += static_cast<std::uint32_t>(std::popcount(word));
        }
        members = count;
    }

    std::size_t Size() const { return members; }
    bool Contains(std::size_t group) const {
        return group / 64 < words.size() && (words[group / 64] >> (group % 64) & 1) != 0;
    }
    // The members below group.
    std::size_t Rank(std::size_t group) const {
        const std::uint64_t below = (std::uint64_t{1} << (group % 64)) - 1;
        return before[group / 64] +
               static_cast<std::size_t>(std::popcount(words[group / 64] & below));
    }

private:
    std::vector<std::uint64_t> words;
    std::vector<std::uint32_t> before; // members in the words before each
    std::size_t members = 0;
};
