#pragma once
// The gross-profit parameter dialogs, one class per report: the key range (none in the
// date and item reports), dates, items (with the item list), bill numbers (with the bills'
// list) and quantities (used from above 0 only), in the report's order. Start builds the
// bound statement and the condition lines (gross_profit_report.h); with no range used the
// one line says the whole list is shown.

#include "reports/profit/core/gross_profit_report.h"
#include "reports/screens/rep_range_dialog.h"

class CRepProfitDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    CRepProfitDlg(GrossProfitMember member, QWidget* parent = nullptr);

    CReportStatement BuildSQLScript() override;
    GrossProfitMember Member() const { return m_member; }

private:
    GrossProfitMember m_member;
};

class CRepProfitBrandCodeDlg : public CRepProfitDlg {
    Q_OBJECT
public:
    explicit CRepProfitBrandCodeDlg(QWidget* parent = nullptr) : CRepProfitDlg(GrossProfitMember::Brand, parent) {}
};

class CRepProfitCustGroupDlg : public CRepProfitDlg {
    Q_OBJECT
public:
    explicit CRepProfitCustGroupDlg(QWidget* parent = nullptr) : CRepProfitDlg(GrossProfitMember::CustGroup, parent) {}
};

class CRepProfitDepartCodeDlg : public CRepProfitDlg {
    Q_OBJECT
public:
    explicit CRepProfitDepartCodeDlg(QWidget* parent = nullptr) : CRepProfitDlg(GrossProfitMember::Depart, parent) {}
};

class CRepProfitDocDateDlg : public CRepProfitDlg {
    Q_OBJECT
public:
    explicit CRepProfitDocDateDlg(QWidget* parent = nullptr) : CRepProfitDlg(GrossProfitMember::DocDate, parent) {}
};

class CRepProfitGroupDlg : public CRepProfitDlg {
    Q_OBJECT
public:
    explicit CRepProfitGroupDlg(QWidget* parent = nullptr) : CRepProfitDlg(GrossProfitMember::Group, parent) {}
};

class CRepProfitItemDlg : public CRepProfitDlg {
    Q_OBJECT
public:
    explicit CRepProfitItemDlg(QWidget* parent = nullptr) : CRepProfitDlg(GrossProfitMember::Item, parent) {}
};

class CRepProfitProjectCodeDlg : public CRepProfitDlg {
    Q_OBJECT
public:
    explicit CRepProfitProjectCodeDlg(QWidget* parent = nullptr) : CRepProfitDlg(GrossProfitMember::Project, parent) {}
};

class CRepProfitSaleAreaDlg : public CRepProfitDlg {
    Q_OBJECT
public:
    explicit CRepProfitSaleAreaDlg(QWidget* parent = nullptr) : CRepProfitDlg(GrossProfitMember::SaleArea, parent) {}
};

class CRepProfitSaleCodeDlg : public CRepProfitDlg {
    Q_OBJECT
public:
    explicit CRepProfitSaleCodeDlg(QWidget* parent = nullptr) : CRepProfitDlg(GrossProfitMember::SaleCode, parent) {}
};
