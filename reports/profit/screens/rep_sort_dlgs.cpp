/*
 * Adds a choice between amount and quantity to the range dialog and turns it into the ranking of
 * the statement. The choice is held only by the two radio buttons, and BuildSQLScript reads them
 * anew at every run, so the statement and the printed option line agree.
 */
#include "reports/profit/screens/rep_sort_dlgs.h"

#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"

CRepSortDlg::CRepSortDlg(SalesRankingMember member, QWidget* parent)
    : CRepRangeDialog(SalesRankingDialogFrame(member, CompanyEngine()), parent), m_member(member)
{
    auto* box = new QGroupBox(App().GetText(QStringLiteral("SET_TOP")), this);
    auto* buttons = new QVBoxLayout(box);
    m_byAmount = new QRadioButton(App().GetText(QStringLiteral("AMOUNT")), box);
    m_byQuantity = new QRadioButton(App().GetText(QStringLiteral("QTY")), box);
    // Radio buttons under one parent exclude each other, so from here on one of the two stays
    // checked.
    m_byAmount->setChecked(true);
    buttons->addWidget(m_byAmount);
    buttons->addWidget(m_byQuantity);
    // Under the ranges, above the report options.
    if (auto* body = qobject_cast<QVBoxLayout*>(layout()))
        body->insertWidget(1, box);
}

RankingOption CRepSortDlg::Option() const
{
    return m_byQuantity->isChecked() ? RankingOption::Quantity : RankingOption::Amount;
}

QRadioButton* CRepSortDlg::OptionButton(RankingOption option) const
{
    return option == RankingOption::Quantity ? m_byQuantity : m_byAmount;
}

CReportStatement CRepSortDlg::BuildSQLScript()
{
    // The query must be set before the base call, which builds the statement from it; the option
    // line is appended afterwards so that it closes the conditions.
    SetQuery(SalesRankingRangeQuery(m_member, Option(), CompanyEngine()));
    CReportStatement statement = CRepRangeDialog::BuildSQLScript();
    m_conditionLines << RankingOptionLine(Option(), AppKeyText());
    return statement;
}
