#pragma once
// The cash entry of the sale screen's cash dialog and of the tender's cash page, read back
// from its fields the same way by both.

#include <QString>

class CKMergeEdit;

struct CCashEntryFields {
    const CKMergeEdit* amountDue;
    const CKMergeEdit* received;
    const CKMergeEdit* change;
    const CKMergeEdit* cash;
    const CKMergeEdit* items;          // before the bill discount
    const CKMergeEdit* afterDiscount;
    const CKMergeEdit* discountWord;
};

struct CCashEntry {
    double amountDue = 0.0;
    double received = 0.0;
    double change = 0.0;
    double cash = 0.0;
    double items = 0.0;
    double afterDiscount = 0.0;
    QString discountWord;
    double discountAmount = 0.0;  // items - after the discount
};

CCashEntry ReadCashEntry(const CCashEntryFields& fields);
