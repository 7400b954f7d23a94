#pragma once
// Customers and members (KXAr) without a window: the row the customer form shows, the
// member number a swiped card carries, the checks and writes of a save and a delete. The
// four counters are the till's and the premium redemption's: a save never writes them.
// The writes run inside the caller's transaction.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/core/look_alike_code.h"

class CZDataSource;
class CZRowset;

struct CCustomer {
    QString Code;
    QString MemberID;
    QString Name1;
    QString Name2;
    QString BillAddress;
    QString WorkAddress;
    QString Telephone;
    QString Fax;
    QDate BeginDate;
    QDate ExpireDate;
    bool ReMember = false;
    QString TypeCode;
    QString GroupCode;
    QString PicFileName;
    // Shown only.
    double SumOfMark1 = 0;
    double SumOfMark2 = 0;
    double SumOfAmount1 = 0;
    double SumOfAmount2 = 0;
};
CCustomer ReadCustomer(const CZRowset& row);

// The member number in what a card reader typed: a track holding "c110020" and "?"
// carries it between its first seven and its last seven characters. Any other text is
// the number as typed.
QString MemberIdFromCardTrack(const QString& text);

// The message key of the first check the customer fails ("MESS_MASTERFRMAR_01" without a
// code, "MESS_MASTERFRMAR_02" without either name, a key naming the start or end date
// when it is a date the program cannot keep); empty when it may be saved.
QString CustomerRefusalKey(const CCustomer& customer);

// The till takes a customer by its code or its member number (FindTillCustomer), and the
// sale earns that customer's points: a new customer's code, and a member number typed
// anew, that a reader could not tell from another customer's code or member number, or
// that shows a character as nothing (FindUnreadableCode); its position is 0 for the code,
// 1 for the member number (MSG_CUSTOMER_CODES_NOT_READ when the others could not be read).
// None when both may be saved. A customer's own code and member number may be alike: they
// name one customer.
std::optional<UnreadableCode> UnreadableCustomerCode(CZDataSource& db, const CCustomer& customer,
                                                     const QString& storedCode);

// Inserts a new customer (storedCode empty) or updates the stored one of that code. The
// counters are left as stored. False when the customer fails a check of
// CustomerRefusalKey or UnreadableCustomerCode, the write failed or the stored row is gone.
bool SaveCustomer(CZDataSource& db, const CCustomer& customer, const QString& storedCode);

// Where the customer's code is used (a table of documents, balances or the till's default
// customer), as the table's name; empty when nowhere or for an empty code, "?" when that
// could not be read.
QString CustomerUse(CZDataSource& db, const QString& code);

// Deletes the customer of that code when it is used nowhere. False when it is in use, the
// row was not there or the delete failed.
bool DeleteCustomer(CZDataSource& db, const QString& code);
