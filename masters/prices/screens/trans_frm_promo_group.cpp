/*
 * Edits a whole table of promotion groups in one grid and writes it back whole. OnInitialUpdate
 * builds the columns and then loads the rows; from there the grid is the working copy and no list
 * of lines is kept beside it. ShowLine spreads a CPromoGroupLine over shown and hidden cells and
 * GridLines gathers it again, both driven by the same two column tables, so a field left out of
 * them would not survive a save. Saving runs CheckGrid, then SavePromoGroups, then a reload, while
 * the detail dialog changes only its grid row.
 */
#include "masters/prices/screens/trans_frm_promo_group.h"
#include "masters/prices/screens/command_button_row.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/typed_number.h"
#include "framework/forms/typed_field.h"
#include "masters/prices/screens/dlg_promo_group_detail.h"
#include "platform/core/message_service.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/input_list_wnd.h"

namespace {

constexpr int kPromoGroupTemplate = 10884;
constexpr int kPromoGroupGridId = 25099;
constexpr int kPromoCellLimit = 999;

// Ties a shown column to the line field it displays. The pointer to member lets ShowLine and
// GridLines copy the fields in one loop each, without naming them.
struct PromoShownColumn {
    const char* caption;
    int kind;
    int shares;  // of the grid's width, in tenths
    QString CPromoGroupLine::*value;
};
// A row's position here is its grid column index, so adding or moving a row also shifts the
// numbers in the enum below.
const PromoShownColumn kShownColumns[] = {
    {"CODE", kGridText, 1, &CPromoGroupLine::Code},
    {"NAME_DESCRIPTION", kGridText, 2, &CPromoGroupLine::Name},
    {"FROM_ITEMGROUP", kGridCodeList, 1, &CPromoGroupLine::StartItemGroup},
    {"TO_ITEMGROUP", kGridCodeList, 1, &CPromoGroupLine::StopItemGroup},
    {"FROMDATE", kGridDate, 1, &CPromoGroupLine::FromDate},
    {"TODATE", kGridDate, 1, &CPromoGroupLine::ToDate},
    {"PROMO_PRICE", 0x24002, 1, &CPromoGroupLine::SalePrice},
    {"DISCOUNT", kGridText, 1, &CPromoGroupLine::DiscountWord},
};
// These must follow the order of kShownColumns. TODATE has no name of its own: CheckGrid reaches
// it as kPromoFromDateColumn + 1, so the two date columns must stay side by side.
enum {
    kPromoCodeColumn = 0,
    kPromoFromGroupColumn = 2,
    kPromoToGroupColumn = 3,
    kPromoFromDateColumn = 4,
    kPromoPriceColumn = 6,
    kPromoWordColumn = 7
};

// The hidden columns in their order; the row order column holds nothing.
struct PromoHiddenColumn {
    const char* name;
    QString CPromoGroupLine::*value;
};
const PromoHiddenColumn kHiddenColumns[] = {
    {"StartMember", &CPromoGroupLine::FromARGroup},
    {"StopMember", &CPromoGroupLine::ToARGroup},
    {"StartQty", &CPromoGroupLine::FromQty},
    {"StopQty", &CPromoGroupLine::ToQty},
    {"RowOrder", nullptr},
    {"StartItemType", &CPromoGroupLine::FromItemType},
    {"StopItemType", &CPromoGroupLine::ToItemType},
    {"StartColor", &CPromoGroupLine::FromColor},
    {"StopColor", &CPromoGroupLine::ToColor},
    {"StartCategory", &CPromoGroupLine::FromCategory},
    {"StopCategory", &CPromoGroupLine::ToCategory},
    {"StartBrand", &CPromoGroupLine::FromBrand},
    {"StopBrand", &CPromoGroupLine::ToBrand},
};

}  // namespace

CTransFrmPromoGroup::CTransFrmPromoGroup(const ViewHost& host, QWidget* parent)
    : CMyBaseFormView(kPromoGroupTemplate, parent), m_Host(host), m_Grid(new CKInputListWnd(this))
{
    FormTitle = AppText("24500");
    m_Grid->setObjectName(QString::number(kPromoGroupGridId));
    m_Grid->SetLineColor(kMasterGridLineColor);
    m_Grid->SetRowCommand(true);
    connect(m_Grid, &CKInputListWnd::notify, this, [this](int code, int, int row) {
        if (code == kGridRowCommand)
            OnDetail(row);
    });

    auto* buttons = CommandButtonRow(this,
                                     {{kPromoGroupRefresh, "!10081$Refresh"},
                                      {kPromoGroupSave, "!SAVE$Save"},
                                      {kPromoGroupCancel, "!CANCEL$Cancel"}},
                                     [this](int id) { onCommand(id); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Grid, 1);
    layout->addLayout(buttons);

    // A default ViewHost may carry no callback, so it is tested here and again in the destructor,
    // which makes the matching call.
    if (m_Host.showMenuBar)
        m_Host.showMenuBar(false);
}

CTransFrmPromoGroup::~CTransFrmPromoGroup()
{
    if (m_Host.showMenuBar)
        m_Host.showMenuBar(true);
}

// The columns must exist before LoadGrid writes into their cells.
void CTransFrmPromoGroup::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    SetUpColumns();
    LoadGrid();
}

void CTransFrmPromoGroup::SetUpColumns()
{
    // A grid 860 wide gives a share of (860 - 60) / 10 = 80, so the name column with two shares
    // gets 160. The floor of 1 keeps widths positive while the grid is still narrower than 70.
    const int share = qMax(1, (m_Grid->width() - 60) / 10);
    int index = 0;
    for (const PromoShownColumn& column : kShownColumns)
        m_Grid->AddColumn(index++, AppText(column.caption), share * column.shares, column.kind, QString(),
                          kPromoCellLimit);
    HoldsDiscountWord(m_Grid, kPromoWordColumn);
    for (int column : {kPromoFromGroupColumn, kPromoToGroupColumn})
        m_Grid->SetColumnList(column, &App().MainDataSource, QStringLiteral("SELECT Code, Name FROM KXItemGroup"),
                              QStringLiteral("CODE_ID$Code,Code,50^DESCRIPTION$Description,Name,150"));
    index = 0;
    for (const PromoHiddenColumn& column : kHiddenColumns)
        m_Grid->InsertShadowColumn(index++, QLatin1String(column.name));
}

void CTransFrmPromoGroup::ShowLine(int line, const CPromoGroupLine& values)
{
    int column = 0;
    for (const PromoShownColumn& shown : kShownColumns)
        m_Grid->SetData(values.*shown.value, column++, line);
    column = 0;
    for (const PromoHiddenColumn& hidden : kHiddenColumns) {
        if (hidden.value)
            m_Grid->SetShadowData(values.*hidden.value, column, line);
        // The index moves on even for a column without a field: RowOrder takes 4, so StartItemType
        // must land in 5.
        ++column;
    }
}

// The rows are deleted before the table is read, so changes typed but not saved are gone after a
// refresh.
void CTransFrmPromoGroup::LoadGrid()
{
    m_Grid->DeleteAllRows();
    QList<CPromoGroupLine> lines;
    LoadPromoGroups(App().MainDataSource, lines);
    for (int line = 0; line < lines.size(); ++line)
        ShowLine(line, lines[line]);
    m_Grid->Select(kPromoCodeColumn, 0);
}

// Gives one line per grid row in grid order, blank codes included, so an index into the result is
// also a grid row. CheckGrid and ShowDetail rely on that.
QList<CPromoGroupLine> CTransFrmPromoGroup::GridLines() const
{
    QList<CPromoGroupLine> lines;
    for (int line = 0; line < m_Grid->GetRecordCount(); ++line) {
        CPromoGroupLine values;
        int column = 0;
        for (const PromoShownColumn& shown : kShownColumns)
            values.*shown.value = m_Grid->GetData(column++, line);
        column = 0;
        for (const PromoHiddenColumn& hidden : kHiddenColumns) {
            if (hidden.value)
                values.*hidden.value = m_Grid->GetShadowData(column, line);
            // Counts past RowOrder just as ShowLine does; otherwise the later hidden values would
            // be read from the wrong columns.
            ++column;
        }
        lines.append(values);
    }
    return lines;
}

// Runs the checks in turn and stops at the first that fails. The last three select the cell at
// fault before the message, so the user returns to the right row.
int CTransFrmPromoGroup::CheckGrid()
{
    const QList<CPromoGroupLine> lines = GridLines();
    // An empty grid is turned down without a message, so it never reaches SavePromoGroups.
    if (lines.isEmpty())
        return 0;
    // Every word typed reads, on a line kept or not; a kept line's against its price below.
    if (!CheckTypedDiscountWords(this))
        return 0;
    // Row 0 is a valid finding, so the checks report "none" with a negative number and the tests
    // compare with 0.
    if (const int repeated = FindRepeatedPromoGroup(lines); repeated >= 0) {
        m_Grid->Select(kPromoCodeColumn, repeated);
        ShowMessage(AppText("MSG_PROMO_GROUP_CODE_TWICE"));
        return 0;
    }
    if (const CPromoGroupWordCheck word = FindRefusedPromoGroupWord(App().MainDataSource, lines, App().companyConfig);
        word.Line >= 0) {
        m_Grid->Select(word.NegativePrice ? kPromoPriceColumn : kPromoWordColumn, word.Line);
        ShowMessage(word.NegativePrice ? AppText("MESS_PRICEPROMO_NEGATIVE")
                                       : DiscountWordMessage(GridLineCaption(m_Grid, kPromoWordColumn, word.Line),
                                                             word.Amount, word.Word));
        return 0;
    }
    const CPromoGroupRangeCheck range = FindPromoGroupNeverApplying(App().MainDataSource, lines);
    if (range.Line < 0)
        return 1;
    // The dates are the grid's columns; the quantities are in the line's detail dialog.
    m_Grid->Select(range.Dates ? kPromoFromDateColumn : kPromoCodeColumn, range.Line);
    ShowMessage(range.Dates ? RangeFaultMessage(range.Fault, m_Grid->ColumnCaption(kPromoFromDateColumn),
                                                m_Grid->ColumnCaption(kPromoFromDateColumn + 1))
                            : RangeFaultMessage(range.Fault, AppText("START_QTY"), AppText("STOP_QTY")));
    return 0;
}

// The wait cursor is restored before any message is shown. On failure the function returns before
// LoadGrid, which would otherwise wipe the user's typing.
void CTransFrmPromoGroup::SaveGrid()
{
    if (!CheckGrid())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool saved = SavePromoGroups(App().MainDataSource, GridLines(), FormTitle, &error);
    QApplication::restoreOverrideCursor();
    if (!saved) {
        ShowMessage(AppText("MSG_SAVE_FAILED") + QLatin1Char('\n') + error);
        return;
    }
    ShowSavedStatus();
    LoadGrid();
}

// A row with an empty code is ignored here, unlike in OnDetailKey.
void CTransFrmPromoGroup::OnDetail(int line)
{
    if (!m_Grid->GetData(kPromoCodeColumn, line).isEmpty())
        ShowDetail(line);
}

void CTransFrmPromoGroup::OnDetailKey()
{
    const int line = m_Grid->GetSelectedRow();
    if (line >= 0)
        ShowDetail(line);
}

// The dialog works on a copy of the line as the grid now holds it, unsaved typing included.
// Accepting writes the result back to the same row; the database changes only with the next save.
// A row past the last record makes value() hand over a default line instead of failing.
void CTransFrmPromoGroup::ShowDetail(int line)
{
    CDlgPromoGroupDetail dialog(GridLines().value(line), this);
    if ((m_Runner ? m_Runner(dialog) : dialog.exec()) == QDialog::Accepted)
        ShowLine(line, dialog.Line());
}

bool CTransFrmPromoGroup::onCommand(int id)
{
    // The form's own Save button and the framework's record save command share one path, so both
    // pass through CheckGrid.
    switch (id) {
    case kPromoGroupSave:
    case kCmdRecSave:
        SaveGrid();
        return true;
    case kPromoGroupRefresh:
        LoadGrid();
        return true;
    case kPromoGroupCancel:
        CloseFormFrame();
        return true;
    default:
        return CMyBaseFormView::onCommand(id);
    }
}

void CTransFrmPromoGroup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F3:
        OnDetailKey();
        break;
    case Qt::Key_F5:
        LoadGrid();
        break;
    case Qt::Key_F11:
        SaveGrid();
        break;
    default:
        CMyBaseFormView::keyPressEvent(event);
        // Returns before accept() below, so for other keys the base class decides whether the
        // event goes further.
        return;
    }
    event->accept();
}

// Widths set in SetUpColumns hold only for the size at that time, so the columns are spread again
// at each resize.
void CTransFrmPromoGroup::resizeEvent(QResizeEvent* event)
{
    CMyBaseFormView::resizeEvent(event);
    SpreadGridColumns(*m_Grid, m_Grid->width());
}
