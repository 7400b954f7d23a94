/*
 * Turns the dialog's fields into a selection, the selection into an SQL condition, and runs the
 * return posting over it. RepostSelectionOf comes first; ForceReturnFormat builds its WHERE clause
 * from the result, while RepostReturns hands the same dates and numbers to a CGLPosting engine.
 * The outcome travels back as one CGLPostResult, which RepostReport turns into lines of text.
 */
#include "posting/gl/gl_repost.h"

#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "platform/db/zoledb.h"
#include "posting/gl/gl_posting.h"

namespace {

// The GL format group of the till's goods returns.
constexpr int kReturnFormatGroup = 35;
// The origin code of the goods returns' vouchers.
constexpr int kReturnSource = 7;
// The order in which RepostReport lists the reasons; a reason missing here would be counted as
// skipped but never explained.
constexpr GLSkipReason kSkipReasons[] = {GLSkipReason::NoFormat, GLSkipReason::NotMarked, GLSkipReason::WaitCancelled,
                                         GLSkipReason::Gone};

}  // namespace

bool RepostSelectionOf(const CRepostFields& fields, CRepostSelection& selection, QString* messageKey)
{
    // On failure selection is left untouched; messageKey may be null.
    if (!fields.DateFrom.isValid() || !fields.DateTo.isValid()) {
        if (messageKey)
            *messageKey = QStringLiteral("MSG_REPOST_DATES_REQUIRED");
        return false;
    }
    selection.DateFrom = fields.DateFrom;
    selection.DateTo = fields.DateTo;
    // Trimmed before it is tested, so a number of blanks counts as none.
    selection.DocNo = fields.DocNoFrom.trimmed();
    selection.DocNoTo = selection.DocNo.isEmpty() ? QString() : fields.DocNoTo.trimmed();
    return true;
}

CRepostCondition RepostConditionOf(const CRepostSelection& selection)
{
    // Each ? added to sql needs its value appended in the same step: numbers R1 to R5 give four
    // placeholders and the values DateFrom, DateTo, R1, R5.
    CRepostCondition condition{QStringLiteral("DocDate BETWEEN ? AND ?"), {selection.DateFrom, selection.DateTo}};
    if (selection.DocNo.isEmpty())
        return condition;
    if (selection.DocNoTo.isEmpty()) {
        condition.sql += QStringLiteral(" AND DocNo = ?");
        condition.values << selection.DocNo;
    } else {
        condition.sql += QStringLiteral(" AND DocNo BETWEEN ? AND ?");
        condition.values << selection.DocNo << selection.DocNoTo;
    }
    return condition;
}

int ForceReturnFormat(CZDataSource& source, const CRepostSelection& selection)
{
    const QString format = GetGLFormatOfGroup(source, kReturnFormatGroup);
    if (format.isEmpty())
        return 0;
    const CRepostCondition condition = RepostConditionOf(selection);
    // The format is bound first because its ? in SET stands before those of the condition.
    return source.Execute(
        QStringLiteral("UPDATE KXCreditNote SET GLFormat = ? WHERE GLTransData = 0 AND IsPos = 1 AND IsCancel = 0 "
                       "AND ") +
            condition.sql,
        QVariantList{format} + condition.values);
}

CGLPostResult RepostReturns(CZDataSource& source, const CCompanyConfig& company, const CRepostSelection& selection,
                            bool forceFormat, CGLProgressSink* progress)
{
    // Only a negative result stops the run; 0, for no format or no matching note, goes on to
    // posting.
    if (forceFormat && ForceReturnFormat(source, selection) < 0) {
        CGLPostResult refused;
        refused.AddFailure(QString(), source.lastError());
        return refused;
    }
    CGLPosting engine(source, company);
    engine.IsRange = 1;
    engine.DateFrom = selection.DateFrom;
    engine.DateTo = selection.DateTo;
    engine.DocNo = selection.DocNo;
    engine.DocNoTo = selection.DocNoTo;
    engine.Source = kReturnSource;
    engine.SetProgressSink(progress);
    return engine.PostPosReturns();
}

QString RepostReport(const CGLPostResult& result)
{
    QStringList lines;
    // A cancelled run says so even when documents failed too.
    lines << (result.cancelled    ? AppText("MSG_REPOST_CANCELLED")
              : result.failed > 0 ? AppText("MSG_REPOST_NOT_COMPLETE")
                                  : AppText("PROCESS_COMPLETE"));
    lines << AppText("MSG_REPOST_COUNTS").arg(result.posted).arg(result.skipped).arg(result.failed);
    for (GLSkipReason reason : kSkipReasons)
        if (const int count = result.SkipCount(reason))
            lines << QStringLiteral("%1 (%2)").arg(AppText(GLSkipReasonKey(reason))).arg(count);
    if (!result.firstError.isEmpty())
        lines << AppText("MSG_REPOST_FIRST_ERROR").arg(result.firstError);
    return lines.join(QLatin1Char('\n'));
}
