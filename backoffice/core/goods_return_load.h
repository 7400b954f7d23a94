#pragma once
// A saved goods return read back into a note: header, refund, source and lines.

#include <QString>

#include "backoffice/core/goods_return_note.h"

class CZDataSource;

// The note stored under docNo: header (FormerDocNo = DocNo), flags, the returned sale
// (SourceKind 1 when no till bill carries the typed number as its DocNo), the refund
// (LoadReturnCoupon), and its lines of transState (0 the saved lines, 1 those kept of an
// incomplete save; a note with IsCompleteSave 0 offers the choice), each line's BillQty
// what its sale line has left to return beside the other notes now. ItemCodes holds the
// lines' item codes. False when the note is not there or a read failed.
bool LoadGoodsReturn(CZDataSource& db, const QString& docNo, CGoodsReturnNote& note,
                     const CGoodsReturnSettings& settings, int transState = 0);
