#pragma once
// The names of one table's codes, read once for a report run and asked on every row.
// Codes and names lie end to end in one block, each name just after its code, and every
// slot keeps its code's hash: a look-up reads its slot and one place of the block rather
// than texts scattered over the heap, which a walk through a year of lines has long
// pushed out of the cache.

#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/db/folded_code.h"

class CNameTable {
public:
    // foldCase: codes compare with ASCII letters folded, as the code columns compare them.
    explicit CNameTable(bool foldCase = false) : m_foldCase(foldCase) {}

    // The name of code unless the table has the code already: the first row of a code
    // wins. An empty code has no name. Names are added before any is asked.
    void Add(QStringView code, QStringView name);
    // The name of code; empty when there is none. It lives as long as the table.
    QStringView Name(QStringView code) const;

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t begin = 0;       // the code's first character in the block
        std::uint32_t codeLength = 0;  // 0: a free slot
        std::uint32_t nameLength = 0;  // the name follows the code
    };
    std::uint32_t hashOf(QStringView code) const;
    char16_t fold(char16_t c) const { return m_foldCase ? FoldedCodeChar(c) : c; }
    // The slot holding code, or the free slot where it would go.
    size_t slotOf(QStringView code, std::uint32_t hash) const;
    void grow();

    bool m_foldCase;
    std::vector<Slot> m_slots;  // a power of two, at most half taken
    // Neighbouring rows mostly ask for the code of the row before: the slot last found is
    // tried first, the code compared as stored.
    mutable size_t m_last = 0;
    std::uint32_t m_taken = 0;
    std::vector<char16_t> m_text;
};
