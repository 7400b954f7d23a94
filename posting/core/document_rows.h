#pragma once
// The detail rows an accounting document keeps beside its header and lines: one record
// per VAT row, withholding-tax row, hand-keyed ledger line, serial number and lot. They are
// plain values held in the document's lists; the lists' operations load, save and delete
// them (document_detail.h).
//
// RowOrder: -1 for a row never stored, else the RowOrder the database gave its row. Saves
// insert the rows of -1 and update or delete the others by their RowOrder.

#include <QString>

// A VAT row (KXOutputTax or KXInputTax). Without a tax number or a tax date it is not stored.
struct _MULTITAX_LIST {
    QString TaxNo;
    QString TaxDate;  // as the date fields show it
    QString ShortTaxDesc;
    double TaxRate = 0;  // percent
    double BeforeTaxAmount = 0;
    double TaxAmount = 0;
    QString TaxGroup;
    double ExceptTaxAmount = 0;
    double ZeroTaxAmount = 0;  // zero-rated sales; kept by output-tax rows only
    int RowOrder = -1;

    _MULTITAX_LIST() = default;
    _MULTITAX_LIST(QString taxNo, QString taxDate, QString shortTaxDesc, double taxRate, double beforeTaxAmount,
                   double taxAmount, QString taxGroup, double exceptTaxAmount, int rowOrder);
};

// A withholding-tax row (KXARWTaxList or KXAPWTaxList). Without a description it is not stored.
struct _WTAX_LIST {
    double BaseOfTax = 0;
    double WTaxRate = 0;  // percent
    double WTaxAmount = 0;
    QString ShortDesc;
    QString TaxGroup;
    int RowOrder = -1;

    _WTAX_LIST() = default;
    // The description comes first.
    _WTAX_LIST(QString shortDesc, double baseOfTax, double wTaxRate, double wTaxAmount, QString taxGroup, int rowOrder);
};

// A ledger line keyed by hand (KXTransSub). Without an account it is not stored.
struct _ACCOUNT_LIST {
    QString AccountCode;
    QString ExtDescription;
    QString DepartCode;
    QString ProjectCode;
    QString AllocateCode;
    double Debit = 0;
    double Credit = 0;
    int RowOrder = -1;

    _ACCOUNT_LIST() = default;
    _ACCOUNT_LIST(QString accountCode, QString extDescription, QString departCode, QString projectCode,
                  QString allocateCode, double debit, double credit, int rowOrder);
};

// A serial number of one document line (KXSerialTrans, with its KXSerialMaster row).
// Saving compares CtrlNo with LoadedCtrlNo to see whether the serial changed.
struct _SERIAL_LIST {
    QString ItemCode;
    QString CtrlNo;        // without it the row is not stored
    QString LoadedCtrlNo;  // the number read from the database; empty for a new row
    QString CaseNo;
    QString RegisterNo;
    QString ItemRemark;
    QString WHCode;
    QString ShelfCode;
    int ItemLineNumber = 0;
    int SerialSpare = 0;  // kept for the record's shape; always 0
    int RowOrder = -1;

    _SERIAL_LIST() = default;
    // Note the order: the loaded number sixth, the spare ninth.
    _SERIAL_LIST(QString itemCode, QString ctrlNo, QString caseNo, QString registerNo, QString itemRemark,
                 QString loadedCtrlNo, QString whCode, QString shelfCode, int serialSpare, int itemLineNumber,
                 int rowOrder);
};

// A lot of one document line (KXLotMaster, or KXLotOut where the quantity is LotQty and
// the cost CostOfLot). Without a lot number it is not stored.
struct _LOTITEM_LIST {
    QString ItemCode;
    QString LotNumber;
    QString ExpireDate;
    QString MyDescription;
    QString WHCode;
    QString ShelfCode;
    double Amount = 0;
    double Qty = 0;
    double Cost = 0;
    int BillLineNumber = 0;
    int RowOrder = -1;

    _LOTITEM_LIST() = default;
    _LOTITEM_LIST(QString itemCode, QString lotNumber, QString expireDate, QString myDescription, QString whCode,
                  QString shelfCode, double amount, double qty, double cost, int billLineNumber, int rowOrder);
};

// Deposit, receipt and money rows: the family's remaining records. No document fills
// them yet; the deposit and money lists hold them so the lists have their element types.
struct _DEPOSIT_LIST {
    QString Text1;
    QString Text2;
    double Amount1 = 0;
    double Amount2 = 0;
    double Amount3 = 0;
    int Number = 0;
    int RowOrder = -1;
};

struct _RECEIVE_LIST {
    int Kind = 0;
    QString Text1;
    QString Text2;
    double Amount = 0;
    QString Text3;
    int RowOrder = -1;
    double Amount2 = 0;
    int Number = 0;
    QString Text4;
    QString Text5;
    QString Text6;
};

struct _MONEYREC_LIST {
    int Kind = 0;
    QString Text1;
    QString Text2;
    double Amount = 0;
    QString Text3;
    int RowOrder = -1;
    double Amount2 = 0;
    int Number = 0;
    QString Text4;
    QString Text5;
    QString Text6;
    QString Text7;
    QString Text8;
    double Amount3 = 0;
    QString Text9;
    int Number2 = 0;
};
