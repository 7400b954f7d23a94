#pragma once
// The cash entry of the sale screen's cash dialog and of the tender's cash page: one value
// that both dialogs are given and give back, shown in and read back from their fields the
// same way by both.

#include <QString>
#include <functional>

class CKMergeEdit;
class QObject;

struct CCashEntry {
    double amountDue = 0.0;
    double received = 0.0;
    double change = 0.0;
    double cash = 0.0;
    double items = 0.0;  // before the bill discount
    double afterDiscount = 0.0;
    QString discountWord;         // the bill discount word
    double discountAmount = 0.0;  // items - after the discount
};

struct CCashEntryFields {
    CKMergeEdit* amountDue;
    CKMergeEdit* received;
    CKMergeEdit* change;
    CKMergeEdit* cash;
    CKMergeEdit* items;
    CKMergeEdit* afterDiscount;
    CKMergeEdit* discountWord;
};

// Runs recount at every key typed in the cash field and when the field is left, so the
// figures the cash is counted in follow what the cashier types at once; receiver ends the
// connections when it goes.
void RecountWhileCashIsTyped(CKMergeEdit* cash, QObject* receiver, const std::function<void()>& recount);

// Every field but the discount amount, which no field shows.
void ShowCashEntry(const CCashEntryFields& fields, const CCashEntry& entry);
// Whether the cash the fields show the bill keeping in the till (CashKept, with the other
// payments) fits the room the shift's till has left; otherwise the cash field's refusal is
// said, naming room as the largest figure it takes, and the cursor goes there.
bool CashFitsShift(const CCashEntryFields& fields, double otherPayments, double room);
// The discount amount is worked out from the items and after-discount fields.
CCashEntry ReadCashEntry(const CCashEntryFields& fields);
