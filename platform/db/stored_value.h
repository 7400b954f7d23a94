#pragma once
// A stored value's kind, read in place. QVariant answers isNull() and typeId() only
// through calls into the library; a report's walk asks them of every column of every row.
// The values a rowset holds are never pointers, so NULL is the value's own flag.

#include <QVariant>

namespace zoledb {

// Whether the value is NULL or holds nothing.
inline bool IsNullValue(const QVariant& value) noexcept
{
    const QVariant::Private& d = value.data_ptr();
    return d.is_null || d.typeInterface() == nullptr;
}

// The type id of what the value holds, NULL or not (0 for nothing).
inline int ValueTypeId(const QVariant& value) noexcept { return value.data_ptr().type().id(); }

// What the value holds when it is a T that is not NULL; otherwise none.
template <typename T>
const T* ValueAs(const QVariant& value) noexcept
{
    const QVariant::Private& d = value.data_ptr();
    return !d.is_null && d.type() == QMetaType::fromType<T>() ? static_cast<const T*>(d.storage()) : nullptr;
}

}  // namespace zoledb
