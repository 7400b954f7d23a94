/*
 * Keeps emptied value blocks in one mutex-guarded list for the whole process, so memory given back
 * by one result serves a later one.
 */
#include "platform/db/value_blocks.h"

#include <QMutex>

namespace zoledb {

namespace {

// About 16 MB of values kept for reuse between results.
constexpr size_t kSpareValues = size_t(1) << 19;

struct Spares {
    QMutex mutex;
    std::vector<ValueBlock> blocks;
    // Sum of the kept blocks' capacities, as the blocks themselves are empty.
    size_t values = 0;
};

Spares& spares()
{
    static Spares s;
    return s;
}

}  // namespace

ValueBlock takeValueBlock(size_t capacity)
{
    {
        Spares& s = spares();
        QMutexLocker lock(&s.mutex);
        // Only the last block is tried; if too small it stays, and a new one is reserved outside
        // the lock.
        if (!s.blocks.empty() && s.blocks.back().capacity() >= capacity) {
            ValueBlock block = std::move(s.blocks.back());
            s.blocks.pop_back();
            s.values -= block.capacity();
            return block;
        }
    }
    ValueBlock block;
    block.reserve(capacity);
    return block;
}

void giveBackValueBlocks(std::vector<ValueBlock>& blocks)
{
    for (ValueBlock& block : blocks)
        block.clear();  // the values go outside the lock
    Spares& s = spares();
    QMutexLocker lock(&s.mutex);
    for (ValueBlock& block : blocks) {
        // With blocks of 2048 values, 256 fit; the rest are freed by the clear after the unlock.
        if (s.values + block.capacity() > kSpareValues)
            break;
        s.values += block.capacity();
        s.blocks.push_back(std::move(block));
    }
    lock.unlock();
    blocks.clear();
}

}  // namespace zoledb
