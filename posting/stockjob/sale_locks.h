#pragma once
// The locks every writer of a sale takes before it writes, in the one order ARCHITECTURE.md
// gives ("Lock order"): the sales, then their goods returns, each in number order, then the
// stock queue, the items and the customers. A sale's header stands for its lines and a
// note's header for its lines and link: whoever writes those holds the header first.
//
// Each runs inside the caller's open transaction and holds its rows until it ends, on
// PostgreSQL (SELECT ... ORDER BY DocNo FOR UPDATE, so that two writers wanting the same
// rows take them in the same order); SQLite's writer holds the whole database already,
// and nothing is run there. False when the statement failed.

#include <QSet>
#include <QString>
#include <QVariantList>

class CZDataSource;

// The sales (KXArInvoice) whose DocNo the condition selects, e.g. "DocNo IN (SELECT ...)".
// The condition is the caller's fixed text; its values are bound. `locked`, when given,
// gets the numbers of the sales locked (upper-cased; nothing on SQLite).
bool LockSalesWhere(CZDataSource& db, const QString& condition, const QVariantList& values,
                    QSet<QString>* locked = nullptr);
// The goods-return notes (KXCreditNote) the condition selects.
bool LockReturnsWhere(CZDataSource& db, const QString& condition, const QVariantList& values);
// The customers (KXAr) the condition selects, by Code: after the items, for a writer that
// moves several customers' receivables.
bool LockCustomersWhere(CZDataSource& db, const QString& condition, const QVariantList& values);
// A stored goods return and the sale it returns goods of: the sale first, then the note.
bool LockReturnAndItsSale(CZDataSource& db, const QString& noteDocNo);
