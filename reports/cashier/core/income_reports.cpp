/*
 * Builds the three cash hand-in reports from one member table, so a key picks the group column,
 * captions, pictures and menu texts while the query, dialog and view code is shared. The query
 * sorts by the group column, which keeps the rows of a group together for the grouped layout. The
 * view adds a shift column for some members, which moves the columns after it. Drill-down depends
 * on the detail columns that stand before that point.
 */
#include "reports/cashier/core/income_reports.h"

#include "framework/core/command_ids.h"
#include "reports/core/family_member.h"
#include "reports/core/group_key_order.h"

namespace {

constexpr char kCodeNameColumns[] = "CODE_ID$Code,Code,50^NAME_DESCRIPTION$Name/Description,Name,200";

// Entries are filled by position in the order of the IncomeReport fields. The last value is false
// for the shift report alone, since its group header already names the shift.
QList<IncomeReport> makeReports()
{
    return {
        {IncomeKey::Cashier, kCmdRepIncomeByCashier, "42210", "RepIncomeByCashier", "RepIncomeByCashier.jpg",
         "CashierCode", "KXSale", "INCOME_CASHIER_CODE", "INCOME_CASHIER_NAME", true},
        {IncomeKey::Shift, kCmdRepIncomeByShift, "42220", "RepIncomeByShift", "RepIncomeByShift.jpg", "ShiftCode",
         "TRmShift", "INCOME_SHIFT_CODE", "INCOME_SHIFT_NAME", false},
        {IncomeKey::Department, kCmdRepIncomeByDepartment, "42230", "RepIncomeByDept", "RepIncomeByDept.jpg",
         "DeptCode", "KXDepartment", "INCOME_DEPT_CODE", "INCOME_DEPT_NAME", true},
    };
}

// One column layout serves the cashier, department and shift tables, so a table listed through
// this helper needs the fields Code and Name.
RangeEdit incomeCodeTable(const char* select)
{
    RangeEdit edit{RangeEditKind::CodeTable};
    edit.codeTableSql = QLatin1String(select);
    edit.columns = QLatin1String(kCodeNameColumns);
    return edit;
}

DetailColumn incomeAmount(const char* field, int column) { return {QLatin1String(field), column, true, true}; }

}  // namespace

const QList<IncomeReport>& IncomeReports()
{
    // Built on the first call and kept for the rest of the program, so references to the list stay
    // valid.
    static const QList<IncomeReport> reports = makeReports();
    return reports;
}

const IncomeReport& IncomeReportOf(IncomeKey key) { return FamilyMemberOf(IncomeReports(), key); }

ReportRangeQuery IncomeRangeQuery(IncomeKey key, DbEngine engine)
{
    const IncomeReport& report = IncomeReportOf(key);
    ReportRangeQuery query;
    query.baseSelect = QStringLiteral("SELECT * FROM TRMCashierInc ");
    // The base statement carries no WHERE clause, so the ranges have to supply it.
    query.join = RangeJoin::ParenthesizedWhere;
    const QString one = QStringLiteral("%s   %s");
    // The dialog labels the dates and numbers as the hand-in's; the printed conditions use
    // the common keys.
    query.ranges = {
        {RangeKind::Date, "DocDate", "FROM_DATE", "TODATE", one, QString(), "FROM_SENDDATE", "TO_SENDDATE"},
        {RangeKind::Code, "CashierCode", "FROM_CASHIERNO", "TO_CASHIERNO"},
        {RangeKind::Code, "DeptCode", "FROM_DEPT", "TO_DEPT"},
        {RangeKind::Code, "DocNo", "START_NO", "STOP_NO", QString(), QString(), "FROM_SENDNO", "TO_SENDNO"},
        {RangeKind::Code, "ShiftCode", "FROM_SHIFTNO", "TO_SHIFTNO"},
    };
    QString order = QStringLiteral(" ORDER BY ") + GroupKeyOrder(report.groupColumn, engine);
    // The cashier report already sorts by CashierCode, so it is not added a second time. The shift
    // report sorts by ShiftCode, CashierCode, DocDate, DocNo; the cashier report by CashierCode,
    // DocDate, DocNo.
    if (key != IncomeKey::Cashier)
        order += QStringLiteral(", CashierCode");
    query.tail = order + QStringLiteral(", DocDate, DocNo");
    return query;
}

ReportDialogFrame IncomeDialogFrame(IncomeKey key, DbEngine engine)
{
    const IncomeReport& report = IncomeReportOf(key);
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::MenuIdKeys, QString(), QStringLiteral("42200"), report.itemKey};
    frame.baseTable = QStringLiteral("TRMCashierInc ");
    frame.query = IncomeRangeQuery(key, engine);
    // The hand-in numbers are typed: their edits list nothing.
    frame.edits = {RangeEdit{RangeEditKind::Date}, incomeCodeTable("SELECT * FROM KXSale"),
                   incomeCodeTable("SELECT * FROM KXDepartment"), RangeEdit{RangeEditKind::Link},
                   incomeCodeTable("SELECT * FROM TRmShift")};
    // Only the rows on screen are rearranged, to range numbers 0, 3, 2, 4, 1. The edits above stay
    // in the statement's order, because they are matched to the ranges by position.
    frame.rowOrder = {kIncomeRangeDate, kIncomeRangeDocNo, kIncomeRangeDept, kIncomeRangeShift, kIncomeRangeCashier};
    frame.pictureFile = report.pictureFile;
    return frame;
}

ReportViewFrame IncomeViewFrame(IncomeKey key)
{
    const IncomeReport& report = IncomeReportOf(key);
    ReportViewFrame frame;
    frame.reportKey = report.layoutKey;
    frame.title = {ReportTitle::Form::MenuIdKeys, QString(), QStringLiteral("42200"), report.itemKey};
    FrameBand detail{{{QStringLiteral("INCOME_DATE"), 250},
                      {QStringLiteral("INCOME_DOCNO"), 250},
                      {QStringLiteral("INCOME_WORKNO"), 250}},
                     40};
    GroupedReport& rows = frame.rows;
    rows.style = ReportStyle::Newer;
    rows.groups = {
        GroupLevel{report.groupColumn, true, {report.nameTable, QStringLiteral("Code"), QStringLiteral("Name")}}};
    rows.details = {{QStringLiteral("DocDate"), kIncomeColDate},
                    {QStringLiteral("DocNo"), kIncomeColDocNo},
                    {QStringLiteral("WorkNo"), kIncomeColWorkNo}};
    // The next free detail column, 3. With the shift shown it takes 3 and the amounts move to 4, 5
    // and 6 with the remark at 7; without it the amounts take 3, 4 and 5 and the remark 6.
    int column = kIncomeColWorkNo + 1;
    if (report.showsShift) {
        // The band column and the detail field must be added together, or the later captions would
        // stand over the wrong values.
        detail.columns << FrameColumn{QStringLiteral("INCOME_SHIFT"), 250};
        rows.details << DetailColumn{QStringLiteral("ShiftCode"), column++};
    }
    detail.columns << FrameColumn{QStringLiteral("INCOME_CASH"), 300, 2}
                   << FrameColumn{QStringLiteral("INCOME_CREDIT"), 300, 2}
                   << FrameColumn{QStringLiteral("INCOME_COUPON"), 300, 2}
                   << FrameColumn{QStringLiteral("INCOME_REMARK"), 700};
    rows.details << incomeAmount("CashAmount", column) << incomeAmount("CreditAmount", column + 1)
                 << incomeAmount("CouponAmount", column + 2)
                 << DetailColumn{QStringLiteral("MyDescription"), column + 3};
    // These are the columns of the hand-in number and the shift document number, the two that
    // IncomeDrillDown answers for; keep both places in step.
    rows.detailLinks = QStringLiteral("1,2");
    rows.numbersAsText = true;
    // The detail band is copied into the frame here, so columns must be appended to it before this
    // point.
    frame.bands = {{{{report.codeCaptionKey, 300}, {report.nameCaptionKey, 1200}}, 0}, detail};
    frame.userDefineTable = QStringLiteral("TRMCashierInc");
    frame.asksOnFirstShow = true;
    return frame;
}

// Maps a clicked cell to the form to open, with the trimmed cell text as the document number. Both
// linked columns stand before the optional shift column, so their numbers hold for all three
// reports.
std::optional<ReportDrillDown> IncomeDrillDown(int column, int level, const QString& text)
{
    // An empty number would open the form on no document at all.
    if (level != kIncomeDetailLevel || text.trimmed().isEmpty())
        return std::nullopt;
    if (column == kIncomeColDocNo)
        return ReportDrillDown{kCmdSalesIncomeCashIn, {QStringLiteral("DocNo"), text.trimmed()}};
    if (column == kIncomeColWorkNo)
        return ReportDrillDown{kCmdCashierShiftOpenClose, {QStringLiteral("DocNo"), text.trimmed()}};
    return std::nullopt;
}
