/*
 * Shows one item on two tabs and stores nothing. An item arrives by a pick from the list, by a
 * scanned barcode or by a drill-down record, and all three end in ShowItem, which hands each page
 * its key values and then tells it to load. The price is looked up by a separate text, so a
 * barcode is priced as that barcode and not just as its item. An unknown barcode or code leaves
 * the item shown before in place.
 */
#include "masters/prices/screens/trans_frm_item_info.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/shown_name.h"
#include "framework/forms/record_buttons.h"
#include "masters/prices/core/item_information.h"
#include "masters/prices/screens/dlg_item_info_page.h"
#include "masters/prices/screens/dlg_item_other_page.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/hh_ctrl.h"
#include "platform/ui/merge_edit.h"
#include "platform/ui/record_toolbar.h"

namespace {

constexpr int kItemInfoTemplate = 10877;
const QString kItemList = QStringLiteral("ItemTransConfig");
const QString kScanMark = QStringLiteral("**");

}  // namespace

CTransFrmItemInfo::CTransFrmItemInfo(QWidget* parent)
    : CMyBaseFormView(kItemInfoTemplate, parent),
      m_ToolBar(CreateRecordToolBar(this)),
      m_Search(new CKMergeEdit(this)),
      m_Name(new QLabel(this)),
      m_Tabs(new QTabWidget(this))
{
    FormTitle = AppText("72000");
    HelpKey = QStringLiteral("TransFrmHtmlHlp");
    m_Search->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(AppText("SEARCH"), this));
    searchRow->addWidget(m_Search);
    searchRow->addWidget(m_Name, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_ToolBar);
    layout->addLayout(searchRow);
    layout->addWidget(m_Tabs, 1);
    CreateTabs();

    // Tool bar clicks run through the same onCommand as commands sent from elsewhere, so both
    // behave alike.
    connect(m_ToolBar, &CMFCXToolBar::commandTriggered, this, [this](int id) { onCommand(id); });
    connect(m_Search, &CKMergeEdit::searchRequested, this, &CTransFrmItemInfo::OnFindItem);
    connect(m_Search, &CKMergeEdit::focusLost, this, &CTransFrmItemInfo::OnCodeKillFocus);
}

void CTransFrmItemInfo::CreateTabs()
{
    m_InfoPage = new CDlgItemInfoPage;
    m_OtherPage = new CDlgItemOtherPage;
    m_Tabs->addTab(m_InfoPage, AppText("ITEM_INFO_TAB_INFORMATION"));
    m_Tabs->addTab(m_OtherPage, AppText("ITEM_INFO_TAB_OTHER"));
    m_Tabs->setCurrentIndex(0);
}

void CTransFrmItemInfo::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    // The buttons take their state from IsCommandEnabled, so a command added to onCommand must be
    // allowed there as well.
    EnableRecordButtons(*m_ToolBar, [this](int id) { return IsCommandEnabled(id); });
    // A record may already be waiting when the form opens; it is taken once the base class and the
    // tool bar are ready.
    RequeryByDrillDown();
}

void CTransFrmItemInfo::RequeryByDrillDown()
{
    const std::optional<CDrillDownRecord> record = App().TakeDrillDownRecord();
    // The usual case when the form is opened on its own: nothing was asked for.
    if (!record)
        return;
    const QString text = record->value.toString();
    if (const std::optional<CItemInfoItem> item = FindItemByBarcodeOrCode(text)) {
        m_Search->SetData(text);
        // The text goes along unchanged as the price key, whether it was a barcode or an item
        // code.
        ShowItem(*item, text);
    }
}

bool CTransFrmItemInfo::onCommand(int id)
{
    switch (id) {
    // Prev and Next do not walk through items here; they step back and forward in the pages the
    // viewer has shown.
    case kCmdRecPrev:
        m_InfoPage->Viewer()->GoBack();
        return true;
    case kCmdRecNext:
        m_InfoPage->Viewer()->GoForward();
        return true;
    case kCmdPrint:
        m_InfoPage->Viewer()->PrintPage();
        return true;
    case kCmdRecClose:
        CloseFormFrame();
        return true;
    default:
        return CMyBaseFormView::onCommand(id);
    }
}

bool CTransFrmItemInfo::IsCommandEnabled(int id) const
{
    // These four are refused outright because the view has no record to create, save, delete or
    // find.
    switch (id) {
    case kCmdRecNew:
    case kCmdRecSave:
    case kCmdRecDelete:
    case kCmdRecFind:
        return false;
    // What onCommand answers.
    case kCmdRecPrev:
    case kCmdRecNext:
    case kCmdPrint:
    case kCmdRecClose:
        return true;
    default:
        return CMyBaseFormView::IsCommandEnabled(id);
    }
}

void CTransFrmItemInfo::keyPressEvent(QKeyEvent* event)
{
    // The view only shows: Esc goes back to where it was asked for (the till, most often).
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        CloseFormFrame();
        return;
    }
    CMyBaseFormView::keyPressEvent(event);
}

void CTransFrmItemInfo::OnFindItem()
{
    CZRowset rowset(&App().MainDataSource);
    CExZList list(this);
    // Any result but 1 counts as no pick, and the shown item stays.
    if (list.Browse2(&rowset, kItemList, QString()) != 1)
        return;
    // The values follow the member order of CItemInfoItem, where the spec file name stands between
    // the two names.
    const CItemInfoItem item{rowset.GetFieldValue(QStringLiteral("Code")),
                             rowset.GetFieldValue(QStringLiteral("Name1")),
                             rowset.GetFieldValue(QStringLiteral("SpecFileName")),
                             rowset.GetFieldValue(QStringLiteral("Name2"))};
    // A plain code has no scan mark in front, so leaving the field after a pick does not start a
    // barcode lookup.
    m_Search->SetData(item.Code);
    if (auto* edit = m_Search->findChild<QLineEdit*>())
        edit->selectAll();
    ShowItem(item, item.Code);
}

void CTransFrmItemInfo::OnCodeKillFocus()
{
    const QString text = m_Search->GetData();
    // Text without the mark is left alone: typing a bare code and leaving the field loads nothing.
    if (!text.startsWith(kScanMark))
        return;
    // The mark is cut off by its length: "**12345" becomes "12345".
    const QString barcode = text.mid(kScanMark.size());
    if (const std::optional<CItemInfoItem> item = FindItemByBarcode(barcode))
        ShowItem(*item, barcode);
}

void CTransFrmItemInfo::ShowItem(const CItemInfoItem& item, const QString& priceText)
{
    ShowSalePrice(priceText);
    // The name beside the field is always the shown item's, scanned or picked.
    m_Name->setText(QStringLiteral("  ") + ShownName(item.Name1, item.Name2));
    // Each page reads its own members when told to load, so SpecFileName has to be set before
    // ShowSpecPage, and ItemCode before the three loads below.
    m_InfoPage->SpecFileName = item.SpecFileName;
    m_InfoPage->ShowSpecPage();
    m_OtherPage->ItemCode = item.Code;
    m_OtherPage->LoadPrices();
    m_OtherPage->LoadStock();
    m_OtherPage->LoadSubstitutes();
}

void CTransFrmItemInfo::ShowSalePrice(const QString& text) { m_InfoPage->SetPrice(ItemInfoSalePrice(text)); }
