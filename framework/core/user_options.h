#pragma once
// The option flags of the logged-on user (KXOption1 to KXOption14, loaded at log-on into
// CAppContext::UserOptionFlags) that the program tests by name. A flag is on when it is
// not 0.

class CAppContext;

// "Can print reports": printing a report, printing from its preview, exporting it.
constexpr int kOptionPrintReports = 1;
// "Can print documents": a document form's Print and Preview.
constexpr int kOptionPrintDocuments = 7;
// "Can confirm documents" and "Can cancel documents" on the accounting documents.
constexpr int kOptionConfirmDocuments = 8;
constexpr int kOptionCancelDocuments = 14;

// Whether the user holds the option (numbered from 1).
bool UserHasOption(const CAppContext& app, int option);
