#include "posting/stockjob/stock_held_writes.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>

#include "platform/db/zoledb.h"

namespace stockjob {

namespace {

// The most rows one joint statement carries.
constexpr size_t kJointRows = 128;
// What a write sent alone is marked with until it ran.
constexpr int kSentAlone = -2;

// One joint statement for the writes at `indices` (all of one shape), counting in
// `changed` how many rows each of them changed. Its rows are padded with rows of NULLs
// (which match nothing) to a power of two, so that few statement texts are prepared.
bool sendJoint(CZDataSource& db, const std::vector<CHeldWrite>& writes, const std::vector<size_t>& indices,
               std::vector<int>& changed)
{
    const CHeldWrite& shape = writes[indices.front()];
    QStringList names;
    QStringList casts;
    for (const QString& column : shape.columns) {
        names << column.section(QLatin1Char(' '), 0, 0);
        casts << QStringLiteral("CAST(? AS %1)").arg(column.section(QLatin1Char(' '), 1));
    }
    size_t rows = 4;
    while (rows < indices.size())
        rows *= 2;
    QStringList tuples;
    QVariantList values;
    for (size_t r = 0; r < rows; ++r) {
        tuples << QStringLiteral("(%1,%2)").arg(r).arg(casts.join(QLatin1Char(',')));
        if (r < indices.size())
            values += writes[indices[r]].values;
        else
            for (qsizetype c = 0; c < casts.size(); ++c)
                values << QVariant();
    }
    for (const size_t index : indices)
        changed[index] = 0;
    CZRowset done(&db);
    if (!done.Open(
            QStringLiteral("UPDATE %1 AS t SET %2 FROM (VALUES %3) AS v(n,%4) WHERE %5 RETURNING v.n")
                .arg(shape.table, shape.set, tuples.join(QLatin1Char(',')), names.join(QLatin1Char(',')), shape.where),
            values))
        return false;
    for (; !done.IsEOF(); done.FetchRow()) {
        const int r = done.GetFieldValueInt(1);
        if (r >= 0 && size_t(r) < indices.size())
            ++changed[indices[size_t(r)]];
    }
    return true;
}

}  // namespace

bool CHeldWrites::Flush(CZDataSource& db)
{
    const std::vector<CHeldWrite> writes = std::exchange(m_writes, {});
    std::vector<int> changed(writes.size(), kSentAlone);
    if (db.engine() == DbEngine::PostgreSQL) {
        QSet<QString> written;
        QSet<QString> twice;
        for (const CHeldWrite& write : writes) {
            const QString row = write.table + QLatin1Char('\x1f') + write.rowKey;
            if (written.contains(row))
                twice.insert(write.item);
            written.insert(row);
        }
        QStringList shapes;
        QHash<QString, std::vector<size_t>> byShape;
        for (size_t i = 0; i < writes.size(); ++i) {
            const CHeldWrite& write = writes[i];
            if (twice.contains(write.item))
                continue;
            const QString shape =
                QStringList{write.table, write.set, write.where, write.columns.join(QLatin1Char(','))}.join(
                    QLatin1Char('\x1e'));
            std::vector<size_t>& indices = byShape[shape];
            if (indices.empty())
                shapes << shape;
            indices.push_back(i);
        }
        for (const QString& shape : shapes) {
            const std::vector<size_t>& indices = byShape[shape];
            for (size_t from = 0; from < indices.size(); from += kJointRows) {
                const std::vector<size_t> chunk(indices.begin() + from,
                                                indices.begin() + std::min(indices.size(), from + kJointRows));
                if (!sendJoint(db, writes, chunk, changed))
                    return false;
            }
        }
    }
    for (size_t i = 0; i < writes.size(); ++i) {
        int rows = changed[i];
        if (rows == kSentAlone && (rows = writes[i].update()) < 0)
            return false;
        if (rows != 1 && writes[i].insert)
            writes[i].insert();
    }
    return true;
}

}  // namespace stockjob
