#pragma once
// What a GL slip prints of its voucher: the voucher's lines (KXTransSub of the document and
// source the slip stands on), one row each in the slip's "GL_DETAIL" table. Every form's
// slip prints them alike, so the base form answers them rather than each document form.

#include <QString>

class CKXTableItem;

inline constexpr char kGlSlipDetailTable[] = "GL_DETAIL";
// The slip layout the program ships, for a document whose configuration names none.
inline constexpr char kGlSlipLayout[] = "GLSLIP_A4.kfm";

// Voucher lines of the document and source that are not cancelled.
int GlSlipLineCount(const QString& docNo, int lineSource);
// Fills the slip's "GL_DETAIL" table in line order: every column by the line's column of
// its name, DEBIT and CREDIT with the amount decimals, ACCOUNTNAME the account's name in
// the company's name column. Another table is left as it is. 1 when the table was the slip's, else 0.
int FillGlSlipTable(const QString& docNo, int lineSource, CKXTableItem& table, const QString& tableName);
