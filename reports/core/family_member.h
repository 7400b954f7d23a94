#pragma once
// The member of a report family's table that has the key; the first member when none has
// it (every key a family declares has its member).

#include <QList>

template <class Member, class Key>
const Member& FamilyMemberOf(const QList<Member>& members, Key key)
{
    for (const Member& member : members) {
        if (member.key == key)
            return member;
    }
    return members.front();
}
