#pragma once
// Posting the till's goods returns of a date range to the general ledger again. The
// fields of the re-post dialog become one selection, and that selection feeds both the
// optional update of the returns' GL format and the posting run, so the two always work on
// the same notes.

#include <QDate>
#include <QString>
#include <QVariantList>

#include "posting/gl/gl_result.h"

class CCompanyConfig;
class CGLProgressSink;
class CZDataSource;

// What the user filled in.
struct CRepostFields {
    QDate DateFrom;
    QDate DateTo;
    QString DocNoFrom;
    QString DocNoTo;
};

// The notes of one run: the dates, and either no number, one number (DocNoTo empty) or a
// range of numbers.
struct CRepostSelection {
    QDate DateFrom;
    QDate DateTo;
    QString DocNo;
    QString DocNoTo;

    bool operator==(const CRepostSelection&) const = default;
};

// The selection of the fields. Both dates are required: false, with the text key of the
// message to show, when one is missing. A first number alone selects that number; a last
// number alone selects nothing more than the dates do.
bool RepostSelectionOf(const CRepostFields& fields, CRepostSelection& selection, QString* messageKey);

// The condition on a document table's DocDate and DocNo that the selection gives, with
// its values in order.
struct CRepostCondition {
    QString sql;
    QVariantList values;
};
CRepostCondition RepostConditionOf(const CRepostSelection& selection);

// Gives every till return of the selection that was not posted by hand nor cancelled the
// GL format of the goods returns' format group. The number of notes changed: 0 when the company has
// no such format, -1 when the update failed.
int ForceReturnFormat(CZDataSource& source, const CRepostSelection& selection);

// One run: the format update when forceFormat is set (a failed update posts nothing and
// is the run's failure), then every selected till return posted again with Source 7,
// each in its own transaction. Progress and Cancel go through progress (may be null).
CGLPostResult RepostReturns(CZDataSource& source, const CCompanyConfig& company, const CRepostSelection& selection,
                            bool forceFormat, CGLProgressSink* progress);

// What a run came to, in the user's language: complete, incomplete or cancelled, the
// counts, why notes were skipped and the first error.
QString RepostReport(const CGLPostResult& result);
