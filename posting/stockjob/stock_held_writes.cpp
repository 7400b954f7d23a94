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

namespace {

// The writes that add to one row, sent as the first of them with the sums of all.
struct CJointWrite {
    size_t first;
    std::vector<size_t> more;  // the others, in their order
};

// Runs a write's own statement and its insert when it changed not exactly one row.
bool runAlone(const CHeldWrite& write)
{
    const int rows = write.update();
    if (rows < 0)
        return false;
    if (rows != 1 && write.insert)
        write.insert();
    return true;
}

}  // namespace

bool CHeldWrites::Flush(CZDataSource& db)
{
    std::vector<CHeldWrite> writes = std::exchange(m_writes, {});
    if (db.engine() != DbEngine::PostgreSQL) {
        for (const CHeldWrite& write : writes)
            if (!runAlone(write))
                return false;
        return true;
    }
    const auto shapeOf = [](const CHeldWrite& write) {
        return QStringList{write.table, write.set, write.where, write.columns.join(QLatin1Char(','))}.join(
            QLatin1Char('\x1e'));
    };
    // Writes adding to a row already added to join the first of them; their sums are
    // carried by a copy, the writes themselves keep their own statements.
    std::vector<CJointWrite> joint;
    std::vector<QVariantList> sent;  // the values each joint write sends
    QHash<QString, size_t> adding;   // shape and row: its joint write
    for (size_t i = 0; i < writes.size(); ++i) {
        const CHeldWrite& write = writes[i];
        const QString key = shapeOf(write) + QLatin1Char('\x1f') + write.rowKey;
        if (!write.sums.isEmpty()) {
            if (const auto at = adding.constFind(key); at != adding.cend()) {
                CJointWrite& into = joint[*at];
                into.more.push_back(i);
                for (const int sum : write.sums)
                    sent[*at][sum] = sent[*at][sum].toDouble() + write.values[sum].toDouble();
                continue;
            }
            adding.insert(key, joint.size());
        }
        joint.push_back({i, {}});
        sent.push_back(write.values);
    }

    // An item that still writes one row twice goes one by one.
    QSet<QString> written;
    QSet<QString> twice;
    for (const CJointWrite& one : joint) {
        const CHeldWrite& write = writes[one.first];
        const QString row = write.table + QLatin1Char('\x1f') + write.rowKey;
        if (written.contains(row))
            twice.insert(write.item);
        written.insert(row);
    }
    std::vector<CHeldWrite> sending;
    std::vector<size_t> sendingOf;  // the joint write each sent one stands for
    QStringList shapes;
    QHash<QString, std::vector<size_t>> byShape;
    for (size_t j = 0; j < joint.size(); ++j) {
        const CHeldWrite& write = writes[joint[j].first];
        if (twice.contains(write.item))
            continue;
        CHeldWrite copy = write;
        copy.values = sent[j];
        const QString shape = shapeOf(write);
        std::vector<size_t>& indices = byShape[shape];
        if (indices.empty())
            shapes << shape;
        indices.push_back(sending.size());
        sending.push_back(std::move(copy));
        sendingOf.push_back(j);
    }
    std::vector<int> changedSent(sending.size(), kSentAlone);
    for (const QString& shape : shapes) {
        const std::vector<size_t>& indices = byShape[shape];
        for (size_t from = 0; from < indices.size(); from += kJointRows) {
            const std::vector<size_t> chunk(indices.begin() + from,
                                            indices.begin() + std::min(indices.size(), from + kJointRows));
            if (!sendJoint(db, sending, chunk, changedSent))
                return false;
        }
    }
    std::vector<int> changed(joint.size(), kSentAlone);
    for (size_t s = 0; s < sending.size(); ++s)
        changed[sendingOf[s]] = changedSent[s];

    for (size_t j = 0; j < joint.size(); ++j) {
        const CHeldWrite& first = writes[joint[j].first];
        if (changed[j] == 1)
            continue;
        if (changed[j] == kSentAlone) {
            if (!runAlone(first))
                return false;
        } else if (first.insert) {
            first.insert();
        }
        for (const size_t more : joint[j].more)
            if (!runAlone(writes[more]))
                return false;
    }
    return true;
}

}  // namespace stockjob
