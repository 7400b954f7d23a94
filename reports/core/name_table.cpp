/*
 * An open-addressing hash table from codes to names, with all characters kept in one buffer, each
 * name right behind its code. Add fills it and Name reads it, both finding their place through
 * slotOf. A code length of zero marks a free slot, which is why empty codes are refused.
 */
#include "reports/core/name_table.h"

#include <algorithm>

std::uint32_t CNameTable::hashOf(QStringView code) const
{
    // FNV-1a over the characters as they compare.
    std::uint32_t hash = 2166136261u;
    for (QChar c : code)
        hash = (hash ^ fold(c.unicode())) * 16777619u;
    return hash;
}

// The slot count is a power of two, so the mask wraps the probe. The search ends because Add keeps
// at least half of the slots free.
size_t CNameTable::slotOf(QStringView code, std::uint32_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.codeLength == 0)
            return i;
        if (slot.hash != hash || slot.codeLength != std::uint32_t(code.size()))
            continue;
        const QStringView stored(m_text.data() + slot.begin, qsizetype(slot.codeLength));
        if (m_foldCase ? SameCode(code, stored) : code == stored)
            return i;
    }
}

void CNameTable::grow()
{
    std::vector<Slot> old(std::max<size_t>(16, m_slots.size() * 2));
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    // The codes are already distinct, so they are placed by their stored hashes without comparing
    // text.
    for (const Slot& slot : old) {
        if (slot.codeLength == 0)
            continue;
        size_t i = slot.hash & mask;
        while (m_slots[i].codeLength != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

void CNameTable::Add(QStringView code, QStringView name)
{
    if (code.isEmpty())
        return;
    // Growing comes before slotOf, which needs slots to exist. With 16 slots, the ninth code
    // doubles them to 32.
    if (2 * (m_taken + 1) > m_slots.size())
        grow();
    const std::uint32_t hash = hashOf(code);
    Slot& slot = m_slots[slotOf(code, hash)];
    // The first name added for a code wins.
    if (slot.codeLength != 0)
        return;
    slot = {hash, std::uint32_t(m_text.size()), std::uint32_t(code.size()), std::uint32_t(name.size())};
    m_text.insert(m_text.end(), code.utf16(), code.utf16() + code.size());
    m_text.insert(m_text.end(), name.utf16(), name.utf16() + name.size());
    ++m_taken;
}

QStringView CNameTable::Name(QStringView code) const
{
    if (code.isEmpty() || m_taken == 0)
        return {};
    const auto nameOf = [this](const Slot& slot) {
        return QStringView(m_text.data() + slot.begin + slot.codeLength, qsizetype(slot.nameLength));
    };
    // After a grow this index may hold another code; the comparison of the text below catches
    // that.
    const Slot& last = m_slots[m_last];
    if (last.codeLength != 0 && QStringView(m_text.data() + last.begin, qsizetype(last.codeLength)) == code)
        return nameOf(last);
    const size_t found = slotOf(code, hashOf(code));
    const Slot& slot = m_slots[found];
    if (slot.codeLength == 0)
        return {};
    m_last = found;
    return nameOf(slot);
}
