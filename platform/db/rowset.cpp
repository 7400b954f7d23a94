/*
 * Runs a statement through the data source and copies its whole result, row after row, into one
 * sequence of values held in fixed-size blocks. The value getters then read the current row
 * through cell(), which also serves a forward walk by handing out its single row instead. An open
 * starts with reset(), so a failed one leaves an empty rowset, not the previous result. Getters
 * that take a number count columns from 1, while cell(), textOf() and value(int) count from 0. An
 * unknown name becomes index -1, which cell() answers like a missing row.
 */
#include <QSqlError>

#include <climits>
#include <cmath>

#include "platform/db/bound_values.h"
#include "platform/db/column_layout.h"
#include "platform/db/dates.h"
#include "platform/db/number_text.h"
#include "platform/db/sqlite_walk.h"
#include "platform/db/stored_value.h"
#include "platform/db/value_blocks.h"
#include "platform/db/zoledb.h"

namespace {

using zoledb::ColumnKind;

// Bool is not counted here: textOf() has its own branch for it, and GetFieldValueInt() reads it
// through numberOf().
bool isIntegerType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// The value as a number: numbers as they are, text parsed with the C locale, else 0.
double numberOf(const QVariant* value)
{
    if (value == nullptr || value->isNull())
        return 0.0;
    if (value->typeId() == QMetaType::QString) {
        bool ok = false;
        // The whole trimmed text must parse: " 12.5 " gives 12.5, but "12abc" gives 0, not 12.
        const double number = value->toString().trimmed().toDouble(&ok);
        return ok ? number : 0.0;
    }
    bool ok = false;
    const double number = value->toDouble(&ok);
    return ok ? number : 0.0;
}

// Casting a double outside int's range is undefined, so the bounds are settled before the cast.
// The test is negated because a comparison with NaN is false: NaN enters the first branch and
// becomes 0. Otherwise the fraction is cut off, so 2.9 gives 2 and -2.9 gives -2.
int clampToInt(double number)
{
    if (!(number > double(INT_MIN)))
        return std::isnan(number) ? 0 : INT_MIN;
    if (number >= double(INT_MAX))
        return INT_MAX;
    return int(std::trunc(number));
}

}  // namespace

CZRowset::CZRowset(CZDataSource* source) : m_source(source) {}

bool CZRowset::Open(const QString& sql, int) { return run(sql, nullptr); }

bool CZRowset::Open(const QString& sql, const QVariantList& values, int)
{
    const zoledb::StatementValues bound(values);
    return run(sql, &bound);
}

bool CZRowset::Open(const QString& sql, const QVariantMap& namedValues, int)
{
    const zoledb::StatementValues bound(namedValues);
    return run(sql, &bound);
}

// Null values means the statement runs without bound ones. The rowset counts as open only after
// the last row has loaded.
bool CZRowset::run(const QString& sql, const zoledb::StatementValues* values)
{
    reset();
    if (m_source == nullptr) {
        qWarning("CZRowset: opened without a data source");
        return false;
    }
    // A row that fails to come (a busy database, an error in an expression) ends the
    // fetch early: the rows before it are no result.
    const auto read = [this](QSqlQuery& query, CZDataSource::ColumnLayoutSlot& columns) {
        // A layout already in the slot is used again while it fits the query; a new one is stored
        // back through the reference.
        if (!columns || !columns->fits(query))
            columns = zoledb::ColumnLayout::of(query, m_source->engine());
        m_columns = columns;
        m_columnCount = columns->count();
        return load(query);
    };
    if (!m_source->runStatement(sql, values, true, read)) {
        // Rows loaded before the failure are dropped here, so a caller that ignores the result
        // sees no partial data.
        reset();
        return false;
    }
    m_open = true;
    return true;
}

// Appends at m_valueCount, so it relies on the reset() at the start of run(). A result without
// columns succeeds with no rows.
bool CZRowset::load(QSqlQuery& query)
{
    const int columns = m_columnCount;
    if (columns == 0)
        return true;
    while (query.next()) {
        for (int i = 0; i < columns; ++i) {
            // Blocks emptied by reset() are filled again first; a new one is taken when the
            // value's block number runs past the last.
            const size_t block = m_valueCount >> kBlockShift;
            if (block == m_blocks.size())
                m_blocks.push_back(zoledb::takeValueBlock(kBlockValues));
            m_blocks[block].push_back(query.value(i));
            ++m_valueCount;
        }
        ++m_rowCount;
    }
    // next() returns false both at the end of the rows and on an error; only lastError() tells
    // them apart.
    return !query.lastError().isValid();
}

void CZRowset::reset()
{
    // The walk ends first, which also takes this rowset off the data source as its pending walk.
    endWalk();
    m_forward = false;
    m_row.clear();
    m_hasRow = false;
    m_ahead.clear();
    m_walkSql.clear();
    m_stepError.clear();
    m_open = false;
    m_current = 0;
    m_rowCount = 0;
    m_columnCount = 0;
    m_columns.reset();
    // Blocks are emptied but stay in m_blocks for the next open; Close() is what gives them back.
    for (auto& block : m_blocks)
        block.clear();
    m_valueCount = 0;
}

CZRowset::~CZRowset() { Close(); }

void CZRowset::Close()
{
    reset();
    zoledb::giveBackValueBlocks(m_blocks);
}

bool CZRowset::IsEOF() const { return m_forward ? !m_hasRow : m_current >= m_rowCount; }

// In a walk m_rowCount is the counted total or -1, so the rows in memory are the ones read ahead
// plus the current one.
qint64 CZRowset::heldRows() const
{
    if (m_forward)
        return qint64(m_ahead.size()) + (m_hasRow ? 1 : 0);
    return m_rowCount;
}

// A buffered rowset already stands on its first row after opening, so this is called after reading
// a row. With two rows the first call returns true and the second false; further calls stay at the
// end.
bool CZRowset::FetchRow()
{
    if (m_forward)
        return nextForward();
    if (m_current < m_rowCount)
        ++m_current;
    return m_current < m_rowCount;
}

// A walk keeps no row it has passed, so it cannot go back.
bool CZRowset::MoveFirst()
{
    if (m_forward)
        return false;
    m_current = 0;
    return m_rowCount > 0;
}

// A refused move leaves the current row as it was.
bool CZRowset::MoveTo(int row)
{
    if (m_forward)
        return false;
    if (row < 0 || row >= m_rowCount)
        return false;
    m_current = row;
    return true;
}

QString CZRowset::GetFieldName(int number) const
{
    return m_columns ? m_columns->names().value(number - 1) : QString();
}

int CZRowset::columnIndex(const QString& name) const { return m_columns ? m_columns->indexOf(name) : -1; }

// Null when there is no current row or the index is out of range. The pointer leads into the
// rowset's own storage: in a walk it holds until the next fetch, otherwise until the rowset is
// reset.
const QVariant* CZRowset::cell(int index0) const
{
    const int columns = GetColumnCount();
    if (m_forward)
        return m_hasRow && index0 >= 0 && index0 < columns ? &m_row[size_t(index0)] : nullptr;
    if (index0 < 0 || index0 >= columns || m_current >= m_rowCount)
        return nullptr;
    // Row 2, index 1 of a three-column result is value 2 * 3 + 1 = 7. The high bits choose the
    // block and the low bits the place in it. Widening before multiplying keeps large results from
    // overflowing int.
    const size_t index = size_t(m_current) * size_t(columns) + size_t(index0);
    return &m_blocks[index >> kBlockShift][index & (kBlockValues - 1)];
}

// The order of cases matters: stored text is read by its column's kind, numbers by their own type.
// Past the null check a value exists, so the source and the layout are there to use.
CZFieldText CZRowset::textOf(int index0) const
{
    const QVariant* value = cell(index0);
    if (value == nullptr || zoledb::IsNullValue(*value))
        return CZFieldText(m_source ? m_source->nullText() : QString());
    const ColumnKind kind = m_columns->kind(index0);
    const int yearType = m_source->yearType();
    const auto decimalText = [&](double number) {
        const int decimals = m_source->decimals();
        // Zero is judged after rounding: with two decimals 0.004 turns blank as well, while 0.006
        // is shown.
        if (m_source->turnOffZero() && zoledb::roundHalfAway(number, decimals) == 0.0)
            return CZFieldText(QString());
        return CZFieldText(number, decimals);
    };
    const int type = zoledb::ValueTypeId(*value);
    if (type == QMetaType::QString) {
        const QString& text = *static_cast<const QString*>(value->constData());
        if (kind == ColumnKind::Date) {
            const QDate date = dates::fromIsoDate(text);
            // Text that does not parse as a date is shown as it is stored.
            return CZFieldText(date.isValid() ? dates::toDisplay(date, yearType) : text);
        }
        if (kind == ColumnKind::DateTime) {
            const QDateTime dateTime = dates::fromIsoDateTime(text);
            return CZFieldText(dateTime.isValid() ? dates::toDisplay(dateTime, yearType) : text);
        }
        return CZFieldText::Stored(text);
    }
    if (type == QMetaType::Double)
        return decimalText(*static_cast<const double*>(value->constData()));
    if (type == QMetaType::Float)
        return decimalText(value->toDouble());
    // A whole number in a decimal column gets the source's decimals and may turn blank at zero; in
    // other columns 0 stays "0".
    if (isIntegerType(type))
        return kind == ColumnKind::Decimal ? decimalText(value->toDouble())
                                           : CZFieldText(QString::number(value->toLongLong()));
    if (type == QMetaType::Bool)
        return CZFieldText(value->toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    if (type == QMetaType::QDate)
        return CZFieldText(dates::toDisplay(value->toDate(), yearType));
    if (type == QMetaType::QDateTime)
        return CZFieldText(dates::toDisplay(value->toDateTime(), yearType));
    return CZFieldText(value->toString());
}

QString CZRowset::GetFieldValue(const QString& name) const { return textOf(columnIndex(name)).toString(); }

QString CZRowset::GetFieldValue(int number) const { return textOf(number - 1).toString(); }

CZFieldText CZRowset::GetFieldText(int number) const { return textOf(number - 1); }

int CZRowset::GetFieldValueInt(const QString& name) const { return GetFieldValueInt(columnIndex(name) + 1); }

// Integers are clamped without passing through double: 3000000000 gives 2147483647. Other values
// go through numberOf(), so the text "12.7" gives 12 and a null or missing value 0.
int CZRowset::GetFieldValueInt(int number) const
{
    const QVariant* value = cell(number - 1);
    if (value != nullptr && isIntegerType(zoledb::ValueTypeId(*value))) {
        const qlonglong whole = value->toLongLong();
        return whole > INT_MAX ? INT_MAX : (whole < INT_MIN ? INT_MIN : int(whole));
    }
    return clampToInt(numberOf(value));
}

double CZRowset::GetFieldValueDouble(const QString& name, int decimals) const
{
    return GetFieldValueDouble(columnIndex(name) + 1, decimals);
}

double CZRowset::GetFieldValueDouble(int number, int decimals) const
{
    return zoledb::roundHalfAway(numberOf(cell(number - 1)), decimals);
}

QString CZRowset::GetFieldValueDoubleSTR(const QString& name, int decimals) const
{
    return GetFieldValueDoubleSTR(columnIndex(name) + 1, decimals);
}

// A null or missing value gives the text of zero here, not the source's null text as
// GetFieldValue() does.
QString CZRowset::GetFieldValueDoubleSTR(int number, int decimals) const
{
    return zoledb::fixedText(numberOf(cell(number - 1)), decimals);
}

const QVariant& CZRowset::value(const QString& name) const { return value(columnIndex(name)); }

// The shared empty variant gives a missing cell something lasting to refer to; other references
// end with the cell's storage.
const QVariant& CZRowset::value(int index0) const
{
    static const QVariant absent;
    const QVariant* v = cell(index0);
    return v ? *v : absent;
}

// True also for an unknown column or when no row is current.
bool CZRowset::isNull(const QString& name) const
{
    const QVariant* v = cell(columnIndex(name));
    return v == nullptr || v->isNull();
}

// A value that is neither a date nor text, such as a number, gives an invalid date.
QDate CZRowset::dateValue(const QString& name) const
{
    const QVariant* v = cell(columnIndex(name));
    if (v == nullptr || v->isNull())
        return {};
    switch (v->typeId()) {
    case QMetaType::QDate:
        return v->toDate();
    case QMetaType::QDateTime:
        return v->toDateTime().date();
    case QMetaType::QString:
        return dates::fromIsoDate(v->toString());
    default:
        return {};
    }
}

QDateTime CZRowset::dateTimeValue(const QString& name) const
{
    const QVariant* v = cell(columnIndex(name));
    if (v == nullptr || v->isNull())
        return {};
    switch (v->typeId()) {
    case QMetaType::QDate:
        // A plain date becomes the first moment of that day.
        return v->toDate().startOfDay();
    case QMetaType::QDateTime:
        return v->toDateTime();
    case QMetaType::QString:
        return dates::fromIsoDateTime(v->toString());
    default:
        return {};
    }
}
