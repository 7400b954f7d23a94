#pragma once
// The sales-ranking parameter dialogs, one class per report: dates, the key (the cashier
// report narrows by brand; none in the item report), items and cashiers, and whether the
// ranking goes by amount or by quantity (amount at every opening). The option changes only
// the statement's order and the last condition line.

#include "reports/profit/core/sales_ranking_report.h"
#include "reports/screens/rep_range_dialog.h"

class QRadioButton;

class CRepSortDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    CRepSortDlg(SalesRankingMember member, QWidget* parent = nullptr);

    CReportStatement BuildSQLScript() override;
    SalesRankingMember Member() const { return m_member; }
    RankingOption Option() const;
    QRadioButton* OptionButton(RankingOption option) const;

private:
    SalesRankingMember m_member;
    QRadioButton* m_byAmount = nullptr;
    QRadioButton* m_byQuantity = nullptr;
};

class CRepSortArDlg : public CRepSortDlg {
    Q_OBJECT
public:
    explicit CRepSortArDlg(QWidget* parent = nullptr) : CRepSortDlg(SalesRankingMember::Ar, parent) {}
};

class CRepSortBrandDlg : public CRepSortDlg {
    Q_OBJECT
public:
    explicit CRepSortBrandDlg(QWidget* parent = nullptr) : CRepSortDlg(SalesRankingMember::Brand, parent) {}
};

class CRepSortCashierDlg : public CRepSortDlg {
    Q_OBJECT
public:
    explicit CRepSortCashierDlg(QWidget* parent = nullptr) : CRepSortDlg(SalesRankingMember::Cashier, parent) {}
};

class CRepSortDepartDlg : public CRepSortDlg {
    Q_OBJECT
public:
    explicit CRepSortDepartDlg(QWidget* parent = nullptr) : CRepSortDlg(SalesRankingMember::Depart, parent) {}
};

class CRepSortGroupDlg : public CRepSortDlg {
    Q_OBJECT
public:
    explicit CRepSortGroupDlg(QWidget* parent = nullptr) : CRepSortDlg(SalesRankingMember::Group, parent) {}
};

class CRepSortItemDlg : public CRepSortDlg {
    Q_OBJECT
public:
    explicit CRepSortItemDlg(QWidget* parent = nullptr) : CRepSortDlg(SalesRankingMember::Item, parent) {}
};

class CRepSortSaleDlg : public CRepSortDlg {
    Q_OBJECT
public:
    explicit CRepSortSaleDlg(QWidget* parent = nullptr) : CRepSortDlg(SalesRankingMember::Sale, parent) {}
};
