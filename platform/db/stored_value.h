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

// The value as a number: a stored double or integer as it is, anything else as QVariant
// converts it (NULL as 0).
inline double DoubleValue(const QVariant& value)
{
    if (const double* number = ValueAs<double>(value))
        return *number;
    if (const qlonglong* number = ValueAs<qlonglong>(value))
        return double(*number);
    return value.toDouble();
}

// Whether two stored values are the same: of one type and equal, or both NULL of one
// type. Values of two types (1 and 1.0) are not, though they may read alike as texts;
// nor are two values that hold nothing.
inline bool SameStoredValue(const QVariant& a, const QVariant& b)
{
    if (const double* number = ValueAs<double>(a)) {
        const double* other = ValueAs<double>(b);
        return other && *other == *number;
    }
    if (const qlonglong* number = ValueAs<qlonglong>(a)) {
        const qlonglong* other = ValueAs<qlonglong>(b);
        return other && *other == *number;
    }
    if (const QString* text = ValueAs<QString>(a)) {
        const QString* other = ValueAs<QString>(b);
        return other && *other == *text;
    }
    const int type = ValueTypeId(a);
    if (type == 0 || type != ValueTypeId(b) || IsNullValue(a) != IsNullValue(b))
        return false;
    return IsNullValue(a) || a == b;
}

}  // namespace zoledb
