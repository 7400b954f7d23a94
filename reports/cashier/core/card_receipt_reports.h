#pragma once
// The card receipts: every card payment (KXCreditCard) of a live front-store bill, listed
// by date, or under a bold header of the shift, department, cashier or card type, each
// group closed by a counted subtotal of the amount, the charge and the two together. The
// five differ only in what one member table holds: key, header band, columns and order.
//
// The till's card Amount already holds the charge: the amount paid for the goods is
// Amount less ChargeAmount, and the total is the stored Amount.

#include <QList>
#include <QString>
#include <optional>

#include "reports/core/report_drill_down.h"
#include "reports/core/report_frame.h"

enum class CardReceiptKey { Date, Shift, Department, Cashier, CardType };

// The ranges of every card-receipt dialog, in the statement's order.
enum CardReceiptRange {
    kCardReceiptDateRange,
    kCardReceiptCashierRange,
    kCardReceiptDepartmentRange,
    kCardReceiptShiftRange,
    kCardReceiptTypeRange,
};

// The department of a card payment: the card row's own, else its bill's. The range, the
// groups and their order all take it.
inline constexpr char kCardDepartmentColumn[] = "CardDepartCode";

struct CardReceiptReport {
    CardReceiptKey key;
    int command;
    QString itemKey;  // the menu text after the family's "48100"
    QString layoutKey;
    QString pictureFile;
    QString groupExpression;  // as the statement sorts it; "" for the date list
    QString groupField;       // as the rowset gives it
    FrameBand headerBand;
    NameLookup groupName;
};

const QList<CardReceiptReport>& CardReceiptReports();
const CardReceiptReport& CardReceiptReportOf(CardReceiptKey key);

// The statement: the card payments of bills neither cancelled nor made in the back office,
// every typed value bound, ordered by the key with empty keys first, then by the date
// received and the card number.
ReportRangeQuery CardReceiptRangeQuery(CardReceiptKey key, DbEngine engine);
ReportDialogFrame CardReceiptDialogFrame(CardReceiptKey key, DbEngine engine);
ReportViewFrame CardReceiptViewFrame(CardReceiptKey key);

// The bill number of a detail row opens the sale screen on that bill, the tax-invoice
// number the full tax invoice form on that invoice.
std::optional<ReportDrillDown> CardReceiptDrillDown(CardReceiptKey key, int column, int level, const QString& text);
