/*
 * Builds the sale-line reports from one table of members, so that they differ mostly in data and
 * little in code. A key picks its member, and from it come the SQL statement, the parameter dialog
 * and the view frame with its bands, group and detail columns. These parts are tied by names and
 * positions: the statement has to select every field that the group and the cells read and sort by
 * the group's key first, and the cells' column numbers have to fit the band of the same shape.
 */
#include "reports/sales/core/sale_line_reports.h"

#include "framework/core/command_ids.h"
#include "reports/core/family_member.h"
#include "reports/core/group_key_order.h"

namespace {

// The range's column, condition keys and lines, and how its edits are made.
struct RangeMember {
    ReportRange range;
    RangeEdit edit;
};

// Range and edit come from one case, so the statement and the dialog, which both call this over
// the same list, agree position by position.
RangeMember rangeMember(SaleLineRange range)
{
    switch (range) {
    case SaleLineRange::Date:
        return {{RangeKind::Date, "DocDate", "FROM_DATE", "TO_DATE"}, {RangeEditKind::Date}};
    case SaleLineRange::Customer:
        return {{RangeKind::Code, "ARCODE", "FROM_AR_CODE", "TO_AR_CODE"}, LinkRangeEdit("MasterFrmArCodeConfig")};
    case SaleLineRange::ItemGroup:
        return {{RangeKind::Code, "GroupCode", "GROUP_FROM_ITEM", "GROUP_TO_ITEM", {}, "%s   %s  %s   %s"},
                PickListEdit("SELECT * FROM KXItemGroup")};
    case SaleLineRange::Item:
        return {{RangeKind::Code, "ItemCode", "FROM_ITEM", "TO_ITEM"}, LinkRangeEdit("ItemTransConfig")};
    case SaleLineRange::CustomerType:
        return {{RangeKind::Code, "CustTypeCode", "FROM_CUSTTYPE_CODE", "TO_CUSTTYPE"},
                PickListEdit("SELECT * FROM KXCUSTTYPE")};
    case SaleLineRange::Cashier:
        return {{RangeKind::Cashier, "CashierCode", "FROM_CASHIER", "TO_CASHIER"},
                PickListEdit("SELECT * FROM KXSale")};
    case SaleLineRange::Salesperson:
        return {{RangeKind::Code, "SaleCode", "FROM_SALE_CODE", "TO_SALE_CODE"}, PickListEdit("SELECT * FROM KXSale")};
    case SaleLineRange::Brand:
        return {{RangeKind::Code, "BrandCode", "FROM_ITEM_BRAND", "TO_ITEM_BRAND"},
                PickListEdit("SELECT * FROM KXItemBrand")};
    // Leaves the switch for the return below it, which gives the function a result on every path,
    // even for a value outside the enum.
    case SaleLineRange::Department:
        break;
    }
    return {{RangeKind::Code, "DepartCode", "FROM_DEPART_CODE", "TO_DEPART_CODE"},
            PickListEdit("SELECT * FROM KXDepartment")};
}

// The code is column 0 and the name, if there is one, column 1. The date report passes no name
// key, so its header has a single column.
FrameBand header(const char* codeKey, int codeWidth, const char* nameKey = nullptr, int nameWidth = 0)
{
    FrameBand band{{{QLatin1String(codeKey), codeWidth}}, 0};
    if (nameKey != nullptr)
        band.columns << FrameColumn{QLatin1String(nameKey), nameWidth};
    return band;
}

// Entries are filled by position. After the header band come its weight, the line shape, the
// numbers-as-text flag, the order after the key, the ranges in statement order and the same ranges
// in the order of the dialog's rows. Those two lists must hold the same members, as
// SaleLineDialogFrame looks each row up among the ranges.
QList<SaleLineReport> makeReports()
{
    using R = SaleLineRange;
    // Shared by the customer and customer type reports; it has customer and customer type ranges
    // where byStaff has salesperson and department.
    const QList<R> byCustomer = {R::Date, R::Customer, R::ItemGroup, R::Item, R::CustomerType, R::Cashier};
    const QList<R> customerRows = {R::Date, R::Cashier, R::Customer, R::CustomerType, R::Item, R::ItemGroup};
    const QList<R> byStaff = {R::Date, R::Salesperson, R::ItemGroup, R::Item, R::Department, R::Cashier};
    const QList<R> staffRows = {R::Date, R::Cashier, R::Department, R::Salesperson, R::Item, R::ItemGroup};
    // Comes after the group's key in ORDER BY. The date report has an order of its own without
    // DocDate, which is already its key.
    const QString byDay = QStringLiteral("DocDate, DocNo");
    const QString byDayAndCashier = QStringLiteral("DocDate, DocNo, CashierCode");
    return {
        {SaleLineKey::Customer, kCmdRepSaleLinesByCustomer, "41270", "PosRepTRMInvoiceSub_Ar",
         "POSRepTRMInvoiceSub_Ar.jpg", "ArCode", true, "KXAr", header("AR_CODE", 250, "AR_NAME", 300), 400,
         SaleLineShape::Full, true, byDay, byCustomer, customerRows},
        {SaleLineKey::Brand,
         kCmdRepSaleLinesByBrand,
         "41240",
         "PosRepTRMInvoiceSub_Brand",
         "POSRepTRMInvoiceSub_Brand.jpg",
         "BrandCode",
         true,
         "KXItemBrand",
         header("BRAND_CODE", 250, "BRAND_NAME", 500),
         400,
         SaleLineShape::Full,
         true,
         byDay,
         {R::Date, R::Salesperson, R::ItemGroup, R::Item, R::Brand, R::Cashier},
         {R::Date, R::Cashier, R::Brand, R::Item, R::ItemGroup, R::Salesperson}},
        {SaleLineKey::Cashier, kCmdRepSaleLinesByCashier, "41260", "PosRepTRMInvoiceSub_Cashier",
         "POSRepTRMInvoiceSub_Cashier.jpg", "CashierCode", true, "KXSale",
         header("CASHIER_CODE", 250, "CASHIER_NAME", 400), 400, SaleLineShape::Full, true, byDay, byStaff, staffRows},
        {SaleLineKey::CustomerType, kCmdRepSaleLinesByCustomerType, "41280", "PosRepTRMInvoiceSub_CustType",
         "POSRepTRMInvoiceSub_CustType.jpg", "CustTypeCode", true, "KXCustType",
         header("CUSTTYPE_CODE", 300, "CUSTTYPE_NAME", 500), 400, SaleLineShape::Full, true, byDay, byCustomer,
         customerRows},
        {SaleLineKey::Date, kCmdRepSaleLinesByDate, "41210", "PosRepTRMInvoiceSub_Date", "POSRepTRMInvoiceSub_Date.jpg",
         "DocDate", false, "", header("DOCDATE", 300), 700, SaleLineShape::ByDate, false,
         QStringLiteral("DocNo, CashierCode, ItemCode"), byStaff, staffRows},
        {SaleLineKey::Department,
         kCmdRepSaleLinesByDepartment,
         "41290",
         "PosRepTRMInvoiceSub_Depart",
         "POSRepTRMInvoiceSub_Depart.jpg",
         "DepartCode",
         true,
         "KXDepartment",
         header("DEPARTCODE", 250, "DEPART_NAME", 400),
         400,
         SaleLineShape::Full,
         false,
         byDay,
         byStaff,
         {R::Date, R::Department, R::Cashier, R::Salesperson, R::Item, R::ItemGroup}},
        {SaleLineKey::Item, kCmdRepSaleLinesByItem, "41220", "PosRepTRMInvoiceSub_Goods",
         "POSRepTRMInvoiceSub_Goods.jpg", "ItemCode", true, "KXItem", header("ITEM_CODE", 250, "ITEMNAME", 400), 700,
         SaleLineShape::ByItem, false, byDayAndCashier, byStaff, staffRows},
        {SaleLineKey::ItemGroup,
         kCmdRepSaleLinesByItemGroup,
         "41230",
         "PosRepTRMInvoiceSub_GroupItem",
         "POSRepTRMInvoiceSub_GroupItem.jpg",
         "GroupCode",
         true,
         "KXItemGroup",
         header("GROUPCODE", 250, "GROUPCODE_NAME", 400),
         700,
         SaleLineShape::Full,
         false,
         byDayAndCashier,
         byStaff,
         {R::Date, R::ItemGroup, R::Cashier, R::Department, R::Salesperson, R::Item}},
        {SaleLineKey::Salesperson,
         kCmdRepSaleLinesBySalesman,
         "41250",
         "PosRepTRMInvoiceSub_Sale",
         "POSRepTRMInvoiceSub_Sale.jpg",
         "SaleCode",
         true,
         "KXSale",
         header("SaleCode", 250, "SALE_NAME", 500),
         700,
         SaleLineShape::Full,
         false,
         byDayAndCashier,
         byStaff,
         {R::Date, R::Salesperson, R::Department, R::Cashier, R::Item, R::ItemGroup}},
    };
}

// Both the alias in the statement and the field the tax cells read; with one constant the two
// cannot drift apart.
constexpr char kTaxColumn[] = "LineTax";

// The detail cells: (field, column, number, summed, name of the code).
struct Cell {
    const char* field;
    int column;
    bool number = false;
    bool summed = false;
    bool itemName = false;
};

// Column numbers are places in lineBand's band of the same shape, where 0 is the indent. ByDate
// and Full read ItemCode twice, once as the code and once marked itemName to show the name. ByDate
// leaves out the date and ByItem the item, which their group headers show. Only tax and amount are
// summed; quantity and price are numbers without totals.
QList<Cell> cellsOf(SaleLineShape shape)
{
    switch (shape) {
    case SaleLineShape::ByDate:
        return {{"DocNo", 1},
                {"ItemCode", 2},
                {"ItemCode", 3, false, false, true},
                {"MachineNo", 4},
                {kTaxColumn, 5, true, true},
                {"UnitCode", 6},
                {"Qty", 7, true},
                {"Price", 8, true},
                {"Amount", 9, true, true}};
    case SaleLineShape::ByItem:
        return {{"DocDate", 1},  {"DocNo", 2},     {"MachineNo", 3},   {kTaxColumn, 4, true, true},
                {"UnitCode", 5}, {"Qty", 6, true}, {"Price", 7, true}, {"Amount", 8, true, true}};
    case SaleLineShape::Full:
        break;
    }
    return {{"DocDate", 1},     {"DocNo", 2},
            {"ItemCode", 3},    {"ItemCode", 4, false, false, true},
            {"MachineNo", 5},   {kTaxColumn, 6, true, true},
            {"UnitCode", 7},    {"Qty", 8, true},
            {"Price", 9, true}, {"Amount", 10, true, true}};
}

// The widths of each shape add up to 2680, indent included, so a wider column has to take its room
// from another if the shapes are to stay equally wide. A column added or moved here needs the same
// change in cellsOf.
FrameBand lineBand(SaleLineShape shape)
{
    const FrameColumn indent{QString(), 30};
    switch (shape) {
    case SaleLineShape::ByDate:
        return {{indent,
                 {"DOCNO", 400},
                 {"ITEM_CODE", 400},
                 {"ITEMNAME", 400},
                 {"MACHINE_CODE", 300},
                 {"TAX_AMOUNT", 250},
                 {"UNIT", 200},
                 {"QTY", 200, 2},
                 {"PRICE", 250, 2},
                 {"AMOUNT", 250, 2}},
                0};
    case SaleLineShape::ByItem:
        return {{indent,
                 {"DOCDATE", 250},
                 {"DOCNO", 500},
                 {"MACHINE_CODE", 400},
                 {"TAX_AMOUNT", 300},
                 {"UNIT", 300},
                 {"QTY", 300, 2},
                 {"PRICE", 300, 2},
                 {"AMOUNT", 300, 2}},
                0};
    case SaleLineShape::Full:
        break;
    }
    // The item's name takes the room the short codes beside it leave.
    return {{indent,
             {"DOCDATE", 250},
             {"DOCNO", 330},
             {"ITEM_CODE", 200},
             {"ITEMNAME", 580},
             {"MACHINE_CODE", 170},
             {"TAX_AMOUNT", 250},
             {"UNIT", 170},
             {"QTY", 200, 2},
             {"PRICE", 250, 2},
             {"AMOUNT", 250, 2}},
            0};
}

// Gives the first ORDER BY term. The engine matters only for the keys that go through
// GroupKeyOrder, such as BrandCode; DocDate and ItemCode are sorted as bare columns.
QString sortKey(const SaleLineReport& report, DbEngine engine)
{
    if (!report.groupIsCode || report.key == SaleLineKey::Item)
        return report.groupColumn;  // never empty: compared by the column itself
    return GroupKeyOrder(report.groupColumn, engine);
}

}  // namespace

const QList<SaleLineReport>& SaleLineReports()
{
    // Built on the first call and kept until the program ends, so the references handed out by
    // SaleLineReportOf stay valid. C++ runs this initialisation once even when several threads
    // arrive together.
    static const QList<SaleLineReport> reports = makeReports();
    return reports;
}

const SaleLineReport& SaleLineReportOf(SaleLineKey key) { return FamilyMemberOf(SaleLineReports(), key); }

RangeEdit PickListEdit(const char* select)
{
    RangeEdit edit{RangeEditKind::CodeTable};
    edit.codeTableSql = QLatin1String(select);
    return edit;
}

NameLookup SaleLineGroupName(const SaleLineReport& report)
{
    // Customers and items have lookups of their own; the other tables are read by their Code and
    // Name columns. An empty table name, as in the date report, gives an empty lookup.
    if (report.nameTable == QLatin1String("KXAr"))
        return ArNameLookup();
    if (report.nameTable == QLatin1String("KXItem"))
        return ItemNameLookup();
    if (report.nameTable.isEmpty())
        return {};
    return {report.nameTable, QStringLiteral("Code"), QStringLiteral("Name")};
}

ReportRangeQuery SaleLineRangeQuery(SaleLineKey key, DbEngine engine)
{
    const SaleLineReport& report = SaleLineReportOf(key);
    // The database works out the tax line by line: Amount 107 with NetAmount 100 gives a LineTax
    // of 7.
    QString select = QStringLiteral(
                         "SELECT DocDate, DocNo, ItemCode, MachineNo, UnitCode, Qty, Price, Amount,"
                         " Amount - NetAmount AS %1")
                         .arg(QLatin1String(kTaxColumn));
    // DocDate and ItemCode are already selected, and adding them again would give two result
    // columns of one name. Any other key must be added, or the group would have no field to read.
    if (report.key != SaleLineKey::Date && report.key != SaleLineKey::Item)
        select += QStringLiteral(", ") + report.groupColumn;
    ReportRangeQuery query;
    query.baseSelect = select + QStringLiteral(
                                    " FROM KXARInvoiceSub Where TransState = 0 AND IsCancel = 0"
                                    " AND POSStatus > 0 ");
    for (SaleLineRange range : report.ranges)
        query.ranges << rangeMember(range).range;
    // The key sorts first so that the lines of a group arrive together, and LineNumber settles
    // what the other columns leave equal. The item report sorts by ItemCode, DocDate, DocNo,
    // CashierCode, LineNumber. Passing both texts to one arg call fills them in a single pass, so
    // the first is not searched for markers.
    query.tail = QStringLiteral(" ORDER BY %1, %2, LineNumber ").arg(sortKey(report, engine), report.orderAfterKey);
    query.fixedLineKeys = {QStringLiteral("MSG_WARING_BILLDISCOUNT")};
    return query;
}

ReportDialogFrame SaleLineDialogFrame(SaleLineKey key, DbEngine engine)
{
    const SaleLineReport& report = SaleLineReportOf(key);
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::MenuIds, {}, QStringLiteral("41200"), report.titleKey};
    frame.baseTable = QStringLiteral("KXARInvoiceSub");
    frame.query = SaleLineRangeQuery(key, engine);
    // Walks the same list as SaleLineRangeQuery, so each edit stands at the index of its range.
    for (SaleLineRange range : report.ranges)
        frame.edits << rangeMember(range).edit;
    // Turns each dialog row into the index of its range. The customer report gets 0, 5, 1, 4, 3,
    // 2: its second row, the cashier, is the sixth range. A row missing from the ranges would give
    // -1.
    for (SaleLineRange row : report.rows)
        frame.rowOrder << int(report.ranges.indexOf(row));
    frame.pictureFile = report.pictureFile;
    return frame;
}

ReportViewFrame SaleLineViewFrame(SaleLineKey key)
{
    const SaleLineReport& report = SaleLineReportOf(key);
    ReportViewFrame frame;
    frame.asksOnFirstShow = true;
    frame.reportKey = report.layoutKey;
    frame.title = {ReportTitle::Form::MenuIds, {}, QStringLiteral("41200"), report.titleKey};
    // Header first, lines second. The line band and the cells below are both chosen by
    // report.shape, which keeps columns and numbers in step.
    frame.bands = {report.headerBand, lineBand(report.shape)};
    frame.userDefineTable = QStringLiteral("KXARInvoiceSub");

    GroupedReport& rows = frame.rows;
    GroupLevel group{report.groupColumn, report.groupIsCode, SaleLineGroupName(report)};
    group.headerWeight = report.headerWeight;
    // Names column 0, the customer code, as the header's link. SaleLineDrillDown accepts that same
    // column, so the two must change together.
    if (key == SaleLineKey::Customer)
        group.headerLinks = QStringLiteral("0");
    rows.groups = {group};
    for (const Cell& cell : cellsOf(report.shape)) {
        DetailColumn column{QLatin1String(cell.field), cell.column, cell.number, cell.summed};
        // The cell still reads ItemCode; the lookup turns the code into the item's name for
        // display.
        if (cell.itemName)
            column.name = ItemNameLookup();
        rows.details << column;
    }
    rows.textColumn = 2;
    rows.numbersAsText = report.numbersAsText;
    return frame;
}

std::optional<ReportDrillDown> SaleLineDrillDown(SaleLineKey key, int column, int level, const QString& text)
{
    // Only the code cell of a customer header leads on. Lines without a customer have a blank code
    // there, which opens nothing; otherwise surrounding spaces are dropped, so " C01 " is looked
    // up as C01.
    if (key != SaleLineKey::Customer || level != kSaleLineGroupLevel || column != 0 || text.trimmed().isEmpty())
        return std::nullopt;
    return ReportDrillDown{kCmdCustomersAndMembers, {QStringLiteral("Code"), text.trimmed()}};
}
