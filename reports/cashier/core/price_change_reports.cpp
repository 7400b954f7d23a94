/*
 * Describes two listings of price-changed sale lines as plain data: the bound statement, the
 * parameter dialog and the view's layout. memberOf turns the key into the menu item, saved layout,
 * group column and remaining order. The statement and the view both read it, so the column the
 * rows are sorted by is also the one they are grouped by. The dialog wraps the statement built for
 * the same key. Nothing is run or kept here; each call builds its result anew.
 */
#include "reports/cashier/core/price_change_reports.h"

#include "reports/cashier/core/shift_report_ranges.h"
#include "reports/core/group_key_order.h"

namespace {

// Only the columns the reports show: a year of lines is read at the pace of the bare
// statement.
constexpr char kPriceChangeSelect[] =
    "SELECT ItemCode, CashierCode, USERCODE, Qty, Price, Amount, NetAmount, DocDate, DocNo, MachineNo, UnitCode"
    " FROM KXArInvoiceSub Where PosStatus > 0  AND UserModify = 1";

struct PriceChangeMember {
    QString itemId;     // the menu item under the family's "42100"
    QString layoutKey;  // the user's saved layout
    // Serves twice: as the first ORDER BY term and as the field of the group level. Both must stay
    // the same column so that the lines of one item or cashier arrive together.
    QString groupColumn;
    // A bare column list, without ORDER BY or a leading comma, because PriceChangeRangeQuery puts
    // the comma in front and a space behind it.
    QString orderAfterKey;
};

PriceChangeMember memberOf(PriceChangeKey key)
{
    if (key == PriceChangeKey::ByItem)
        return {QStringLiteral("42110"), QStringLiteral("RepChashierPriceByItem"), QStringLiteral("ItemCode"),
                QStringLiteral("UnitCode, DocDate, DocNo")};
    return {QStringLiteral("42120"), QStringLiteral("RepChashierPrice"), QStringLiteral("CashierCode"),
            QStringLiteral("ItemCode, UnitCode, DocDate, DocNo")};
}

ReportTitle titleOf(PriceChangeKey key)
{
    return {ReportTitle::Form::MenuIds, {}, QStringLiteral("42100"), memberOf(key).itemId};
}

NameLookup staffName() { return {QStringLiteral("KXSale"), QStringLiteral("Code"), QStringLiteral("Name")}; }
NameLookup unitName() { return {QStringLiteral("KXItemUnit"), QStringLiteral("Code"), QStringLiteral("Name")}; }

DetailColumn text(const char* field, int column, NameLookup name = {})
{
    DetailColumn detail{QLatin1String(field), column};
    detail.name = std::move(name);
    return detail;
}

// Filled by position: the fifth member, left empty here, takes fields to add, and the sixth takes
// fields to subtract. With Amount 107 and NetAmount 100, a column that subtracts NetAmount shows
// 7.
DetailColumn number(const char* field, int column, bool summed = false, const QStringList& subtracted = {})
{
    return {QLatin1String(field), column, true, summed, {}, subtracted};
}

FrameColumn col(const char* key, int width, int align = 0) { return {QLatin1String(key), width, align}; }

}  // namespace

ReportRangeQuery PriceChangeRangeQuery(PriceChangeKey key, DbEngine engine)
{
    // The table name is passed empty because the statement reads a single table, so the range
    // columns need no qualifier. For ByItem the tail becomes the key order of ItemCode followed by
    // ", UnitCode, DocDate, DocNo ".
    const PriceChangeMember member = memberOf(key);
    return ShiftReportRangeQuery(QLatin1String(kPriceChangeSelect), QString(),
                                 QStringLiteral(" ORDER BY ") + GroupKeyOrder(member.groupColumn, engine) +
                                     QStringLiteral(", ") + member.orderAfterKey + u' ');
}

ReportDialogFrame PriceChangeDialogFrame(PriceChangeKey key, DbEngine engine)
{
    return ShiftReportDialogFrame(titleOf(key), QStringLiteral("KXArInvoiceSub"), PriceChangeRangeQuery(key, engine),
                                  "TransFrmPosConfig", kPriceChangePictureFile);
}

ReportViewFrame PriceChangeViewFrame(PriceChangeKey key)
{
    const PriceChangeMember member = memberOf(key);
    ReportViewFrame frame;
    frame.reportKey = member.layoutKey;
    frame.title = titleOf(key);
    frame.userDefineTable = QStringLiteral("KXARInvoiceSub");
    frame.asksOnFirstShow = true;
    GroupedReport& rows = frame.rows;
    rows.numbersAsText = true;
    // Column 2 is the document number in both line bands, although the columns after it differ.
    rows.textColumn = 2;
    const QStringList netAmount = {QStringLiteral("NetAmount")};
    if (key == PriceChangeKey::ByItem) {
        // The first band is the group row, the second the line row. Detail numbers count positions
        // in the second band, whose unnamed column 0 indents the lines, so the details start at 1.
        frame.bands = {{{col("ITEM_CODE", 250), col("ITEMNAME", 400)}},
                       {{col("", 10), col("DOCDATE", 200), col("DOCNO", 300), col("CASHIER_NAME", 350),
                         col("APPROVE_NAME", 350), col("MACHINE_CODE", 300), col("TAX_AMOUNT", 250), col("UNIT", 200),
                         col("QTY", 200, 2), col("PRICE", 250, 2), col("AMOUNT", 250, 2)}}};
        rows.groups = {GroupLevel{member.groupColumn, true, ItemNameLookup()}};
        // Amount is read twice: column 6 shows it less NetAmount, column 10 as stored. Those two
        // are summed; Qty and Price are not.
        rows.details = {text("DocDate", 1),
                        text("DocNo", 2),
                        text("CashierCode", 3, staffName()),
                        text("USERCODE", 4, staffName()),
                        text("MachineNo", 5),
                        number("Amount", 6, true, netAmount),
                        text("UnitCode", 7, unitName()),
                        number("Qty", 8),
                        number("Price", 9),
                        number("Amount", 10, true)};
        return frame;
    }
    // The cashier's row carries the cashier's name in a column of its own.
    frame.bands = {{{col("CASHIER_CODE", 250), col("CASHIER_NAME", 350)}},
                   {{col("", 10), col("DOCDATE", 200), col("DOCNO", 250), col("ITEM_CODE", 200), col("ITEMNAME", 450),
                     col("APPROVE_NAME", 200), col("MACHINE_CODE", 200), col("TAX_AMOUNT", 200), col("UNIT", 200),
                     col("QTY", 200, 2), col("PRICE", 200, 2), col("AMOUNT", 250, 2)}}};
    rows.groups = {GroupLevel{member.groupColumn, true, staffName()}};
    rows.details = {text("DocDate", 1),
                    text("DocNo", 2),
                    text("ItemCode", 3),
                    text("ItemCode", 4, ItemNameLookup()),
                    text("USERCODE", 5),
                    text("MachineNo", 6),
                    number("Amount", 7, true, netAmount),
                    text("UnitCode", 8, unitName()),
                    number("Qty", 9),
                    number("Price", 10),
                    number("Amount", 11, true)};
    return frame;
}
