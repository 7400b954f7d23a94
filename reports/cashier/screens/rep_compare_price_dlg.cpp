/*
 * Adds a price level list to the range dialog: the constructor creates it, OnInitDialog fills it
 * with its choices, and BuildSQLScript turns the chosen level and the typed ranges into the
 * statement.
 */
#include "reports/cashier/screens/rep_compare_price_dlg.h"

#include "reports/cashier/core/compare_price.h"
#include "reports/screens/rep_list_choice.h"

namespace {

ReportDialogFrame comparePriceDialog()
{
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::Key, QStringLiteral("47100")};
    frame.baseTable = QStringLiteral("KXItem");
    frame.query = ComparePriceRangeQuery();
    // In the order of the statement's ranges.
    frame.edits = {
        CodeTableRangeEdit("SELECT * FROM KXITEMBRAND"),
        CodeTableRangeEdit("SELECT * FROM KXITEMCATEGORY"),
        LinkRangeEdit("ItemTransConfig"),
        CodeTableRangeEdit("SELECT * FROM KXITEMFORMAT"),
        CodeTableRangeEdit("SELECT * FROM KXITEMGROUP"),
        CodeTableRangeEdit("SELECT * FROM KXITEMTYPE"),
    };
    // Changes only the order on the screen: the item edit is third in the list above but is shown
    // first. The list itself must keep the statement's order.
    frame.rowOrder = {kCompareRangeItem,  kCompareRangeType,   kCompareRangeGroup,
                      kCompareRangeBrand, kCompareRangeFormat, kCompareRangeCategory};
    frame.pictureFile = QLatin1String(kComparePricePictureFile);
    return frame;
}

}  // namespace

CRepComparePriceDlg::CRepComparePriceDlg(QWidget* parent)
    : CRepRangeDialog(comparePriceDialog(), parent), m_level(AddReportListChoice(*this, "COMPAERPRICE", "PriceLevel"))
{
}

bool CRepComparePriceDlg::OnInitDialog()
{
    CRepRangeDialog::OnInitDialog();
    InitialReportListChoice(*m_level, PriceLevelChoices(AppKeyText()));
    return true;
}

CReportStatement CRepComparePriceDlg::BuildSQLScript()
{
    // The condition lines are replaced along with each statement built, so the two come from the
    // same level and texts.
    BuiltReportRanges built = BuildComparePriceQuery(TypedTexts(), ReportListChoice(*m_level), AppRangeContext());
    m_conditionLines = built.lines;
    return built.statement;
}
