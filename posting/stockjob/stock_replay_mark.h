#pragma once
// Where the stock drain left an item (KXStkReplayMark): the period its figures were last
// rebuilt from, and the movements of the latest day it has posted, counted and digested in
// the order they were posted. A drain whose work lies on or after that day, in the same
// period, then posts only the movements that follow them, provided the digest shows none
// of them changed; anything else rebuilds the item from its period as before. A rebuild
// that found no movement from its period's first day on leaves a mark of none on that day:
// everything dated from then on is new to it.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

class CZDataSource;
class CZRowset;

namespace stockjob {

struct CReplayMark {
    int anchorPeriod = 0;
    QDate lastDate;
    int lineCount = 0;
    QByteArray digest;  // hex text
    // The movements recorded under it keep what they did to the lots (those of a rebuild
    // do, and those posted after a mark that kept them; a mark left before the record kept
    // them does not).
    bool keepsLots = false;
    bool IsSet() const { return lastDate.isValid(); }
};

// Digests movement rows one by one (rows of the movement query, in its order), keeping
// the count and digest of the latest day's rows only.
class CReplayDigest {
public:
    void Add(const CZRowset& movement);
    QDate Day() const { return m_day; }
    int Count() const { return m_count; }
    QByteArray Digest() const;

private:
    QDate m_day;
    int m_count = 0;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

// The digest (hex text) of one movement row of the movement query: the same columns as
// CReplayDigest weighs, so two rows alike in it post alike onto the same figures.
QByteArray MovementDigest(const CZRowset& movement);

// Forgets the item's mark and the movements recorded under it (stock_posted_moves.h).
bool ClearReplayMark(CZDataSource& db, const QString& itemCode);

// The marks of a drain unit's items, read in one statement, and the marks the unit
// leaves, written in two when it is done.
class CReplayMarks {
public:
    bool Read(CZDataSource& db, const QStringList& itemCodes);
    // The item's mark as read; unset when it has none.
    CReplayMark Of(const QString& itemCode) const { return m_read.value(itemCode.toUpper()); }
    // The mark the item leaves: the digest's latest day under the anchor period; for an
    // empty digest a mark of no movement on the anchor period's first day (`anchorStart`),
    // or none when that day is invalid (a rebuild of the whole history). `keepsLots`: every
    // movement recorded under it kept what it did to the lots.
    void Leave(const QString& itemCode, int anchorPeriod, const QDate& anchorStart, const CReplayDigest& digest,
               bool keepsLots);
    // Replaces the marks of every item given to Leave.
    bool Write(CZDataSource& db) const;

private:
    QHash<QString, CReplayMark> m_read;
    QHash<QString, CReplayMark> m_left;  // by the item's code as given
};

}  // namespace stockjob
