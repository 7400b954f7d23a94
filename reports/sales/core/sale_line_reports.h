#pragma once
// The sale-line reports: every live front-store sale line (KXARInvoiceSub) listed under a
// header of one of nine keys, each group closed by its subtotal, each page by its summary,
// the report by its grand total and the bill-discount note among its conditions. The nine
// differ only in what one member table holds: key column and name, bands, order, ranges.

#include <QList>
#include <QString>
#include <optional>

#include "framework/core/app_context.h"
#include "reports/core/report_drill_down.h"
#include "reports/core/report_frame.h"

enum class SaleLineKey { Customer, Brand, Cashier, CustomerType, Date, Department, Item, ItemGroup, Salesperson };

// The ranges a sale-line dialog may offer.
enum class SaleLineRange { Date, Customer, ItemGroup, Item, CustomerType, Cashier, Salesperson, Brand, Department };

// The bands' row levels.
enum SaleLineLevel { kSaleLineGroupLevel = 0, kSaleLineLevel = 1 };

// The line band's shape: the eleven columns, or ten without the column that repeats the
// date or the item of the group.
enum class SaleLineShape { Full, ByDate, ByItem };

struct SaleLineReport {
    SaleLineKey key;
    int command;
    QString titleKey;   // the menu text after the family's "41200"
    QString layoutKey;  // the user's saved layout
    QString pictureFile;
    QString groupColumn;  // as the statement selects and sorts it
    bool groupIsCode;     // codes compare without regard to case; a date does not
    QString nameTable;    // the key's names: KXAr and KXItem by the company's name settings; "" none
    FrameBand headerBand;
    int headerWeight;
    SaleLineShape shape;
    bool numbersAsText;  // numbers read as text (AmountFromText), the tax unrounded
    QString orderAfterKey;
    QList<SaleLineRange> ranges;  // in the statement's order
    QList<SaleLineRange> rows;    // as the dialog shows them, top to bottom
};

// The member table: the nine reports in the menu's order of their commands.
const QList<SaleLineReport>& SaleLineReports();
const SaleLineReport& SaleLineReportOf(SaleLineKey key);
// The lookup of the key's names as the company names its customers and items now.
NameLookup SaleLineGroupName(const SaleLineReport& report);

// The statement of the report's ranges: the live lines, every typed value bound, ordered
// by the key with empty keys first, then as the report lists its lines.
ReportRangeQuery SaleLineRangeQuery(SaleLineKey key, DbEngine engine);
// The parameter dialog's ranges, edits, order of rows and example picture.
ReportDialogFrame SaleLineDialogFrame(SaleLineKey key, DbEngine engine);
// The view's page, bands and grouped rows.
ReportViewFrame SaleLineViewFrame(SaleLineKey key);

// A drop-down of the rows of the statement, chosen by code.
RangeEdit PickListEdit(const char* select);

// Only a customer code in a header of the by-customer report leads anywhere (to the
// customer form on that customer); item, brand and cashier codes lead nowhere.
std::optional<ReportDrillDown> SaleLineDrillDown(SaleLineKey key, int column, int level, const QString& text);
