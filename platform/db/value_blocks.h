#pragma once
// The memory a rowset keeps its values in: blocks of a fixed number of values. Blocks of
// closed rowsets are kept for the next result (up to a bound), so that reading a large
// result again neither asks the system for fresh memory nor pays its page faults.

#include <QVariant>

#include <vector>

namespace zoledb {

using ValueBlock = std::vector<QVariant>;

// An empty block with room for capacity values.
ValueBlock takeValueBlock(size_t capacity);
// Empties the blocks and keeps as many as the bound allows; the list is left empty.
void giveBackValueBlocks(std::vector<ValueBlock>& blocks);

}  // namespace zoledb
