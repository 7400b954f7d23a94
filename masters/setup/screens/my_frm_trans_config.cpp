/*
 * Edits the stored settings of one kind of transaction at a time. A click in the list puts the
 * row's key into m_CurrentKey and loads three tab pages by it; saving writes the three pages under
 * that key in a single database transaction and then loads them again. Heading rows carry an empty
 * key, which clears the pages and makes a save ask for a transaction instead of writing.
 */
#include "masters/setup/screens/my_frm_trans_config.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "masters/setup/core/trans_config.h"
#include "masters/setup/screens/dlg_doc_format.h"
#include "masters/setup/screens/dlg_find_config.h"
#include "masters/setup/screens/dlg_form_files.h"
#include "platform/admin/sample_company_tables.h"
#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"

namespace {

constexpr int kTransConfigTemplate = 10777;
constexpr int kTransListId = 10735;
constexpr int kTransTabsId = 10227;
constexpr int kTransListColumnWidth = 260;
constexpr int kTransButtonWidth = 100;

// The rows of the transaction list: headings have no key.
struct TransactionRow {
    // A key for AppText, not the text shown; ListText looks it up and drops the & marks.
    const char* text;
    // Handed to the pages' LoadConfig and SaveConfig, so renaming one makes its row load and save
    // under a different key.
    const char* key;
    QColor background;
};
// The order here is the order on the screen, and FillTransactionList takes its row count from the
// array, so a new transaction needs only a new entry.
const TransactionRow kTransactionRows[] = {
    {"20000", nullptr, QColor(220, 220, 255)},
    {"GOODS_LIST", "ItemTransConfig", QColor(242, 249, 255)},
    {"22000", "MasterFrmArCodeConfig", QColor(242, 249, 255)},
    {"24000", "PromotionConfig", QColor(242, 249, 255)},
    {"30000", nullptr, QColor(177, 237, 167)},
    {"32200", "TransFrmIncomeConfig", QColor(224, 248, 220)},
    {"32100", "TransFrmCashierShiftConfig", QColor(224, 248, 220)},
    {"33000", "TransFrmPosConfig", QColor(224, 248, 220)},
    {"34000", "TransFrmCreditNoteConfig", QColor(224, 248, 220)},
    {"35000", "TransFrmTaxInvoiceConfig", QColor(224, 248, 220)},
    {"36000", "TransFrmMemberConfig", QColor(224, 248, 220)},
    {"HOLD_BILL", "TransHoldBillConfig", QColor(224, 248, 220)},
    {"TC_BARCODE_LIST", "TransBarCodeConfig", QColor(224, 248, 220)},
};

// A menu text without its accelerator marks.
QString ListText(const char* key) { return AppText(key).remove(QLatin1Char('&')); }

}  // namespace

CMyFrmTransConfig::CMyFrmTransConfig(QWidget* parent)
    : CMyBaseFormView(kTransConfigTemplate, parent),
      m_List(new QTableWidget(this)),
      m_Tabs(new QTabWidget(this)),
      m_FindPage(new CDlgFindConfig),
      m_FormsPage(new CDlgFormFiles),
      m_DocsPage(new CDlgDocFormat)
{
    FormTitle = ListText("54000");
    m_List->setObjectName(QString::number(kTransListId));
    m_Tabs->setObjectName(QString::number(kTransTabsId));
    // The pages are created without a parent; addTab gives them to the tab widget, which then owns
    // and deletes them.
    m_Tabs->addTab(m_FindPage, AppText("TC_TAB_SEARCH"));
    m_Tabs->addTab(m_FormsPage, AppText("TC_TAB_FORMS"));
    m_Tabs->addTab(m_DocsPage, AppText("TC_TAB_DOCUMENTS"));
    m_Tabs->setCurrentIndex(0);
    FillTransactionList();
    connect(m_List, &QTableWidget::cellClicked, this, [this](int row, int) { OnTransactionClick(row); });

    auto* buttons = new QHBoxLayout;
    // Clicks go through onCommand, so the Save button and the framework's save command end in the
    // same SavePages.
    const auto addButton = [this, buttons](int id, const char* caption) {
        auto* button = new QPushButton(AppText(caption), this);
        button->setObjectName(QString::number(id));
        button->setAutoDefault(false);
        button->setFixedWidth(kTransButtonWidth);
        connect(button, &QPushButton::clicked, this, [this, id] { onCommand(id); });
        buttons->addWidget(button);
    };
    addButton(kTransTemplate, "TC_TEMPLATE");
    addButton(kTransClear, "TC_CLEAR");
    addButton(kTransSave, "TC_SAVE");
    addButton(kTransClose, "TC_CLOSE");
    buttons->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addWidget(m_Tabs, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_List);
    layout->addLayout(right, 1);
}

void CMyFrmTransConfig::FillTransactionList()
{
    // The settings' own names stay inside: each row keeps its name as data.
    m_List->setColumnCount(1);
    m_List->setHorizontalHeaderLabels({AppText("TRANSACTION")});
    m_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_List->setSelectionMode(QAbstractItemView::SingleSelection);
    m_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_List->setShowGrid(true);
    m_List->verticalHeader()->hide();
    // The rows must exist before setItem is called, because a QTableWidget does not grow to take
    // an item.
    m_List->setRowCount(int(std::size(kTransactionRows)));
    int row = 0;
    for (const TransactionRow& transaction : kTransactionRows) {
        // Two spaces set transactions under their heading; OnTransactionClick trims them off again
        // for the status text.
        const QString indent = transaction.key ? QStringLiteral("  ") : QString();
        auto* text = new QTableWidgetItem(indent + ListText(transaction.text));
        // A heading's null key becomes an empty string here, and LoadPages and SavePages test for
        // that.
        text->setData(Qt::UserRole, QLatin1String(transaction.key));
        text->setBackground(transaction.background);
        // The backgrounds are fixed light colours, so the text colour is fixed too and stays
        // readable under a dark palette.
        text->setForeground(Qt::black);
        m_List->setItem(row++, 0, text);
    }
    m_List->setColumnWidth(0, kTransListColumnWidth);
    // Column, frame on both sides and 10 pixels to spare: with a frame 1 pixel wide that is 260 +
    // 2 + 10 = 272.
    m_List->setFixedWidth(m_List->columnWidth(0) + m_List->frameWidth() * 2 + 10);
}

bool CMyFrmTransConfig::onCommand(int id)
{
    switch (id) {
    case kTransTemplate:
        LoadTemplate();
        return true;
    case kTransClear:
        ClearPages();
        return true;
    case kTransSave:
    case kCmdRecSave:
        SavePages();
        return true;
    case kTransClose:
        CloseFormFrame();
        return true;
    default:
        return CMyBaseFormView::onCommand(id);
    }
}

// A negative row or one without an item leaves key and name empty, which LoadPages treats like a
// heading.
void CMyFrmTransConfig::OnTransactionClick(int row)
{
    const QTableWidgetItem* item = row >= 0 ? m_List->item(row, 0) : nullptr;
    m_CurrentKey = item ? item->data(Qt::UserRole).toString() : QString();
    m_CurrentName = item ? item->text().trimmed() : QString();
    LoadPages(m_CurrentKey);
}

void CMyFrmTransConfig::LoadPages(const QString& key)
{
    if (key.isEmpty()) {
        ClearPages();
        return;
    }
    m_FindPage->LoadConfig(key);
    m_FormsPage->LoadConfig(key);
    m_DocsPage->LoadConfig(key);
}

// Empties the pages only and keeps m_CurrentKey, so a save after the Clear button writes the pages
// as they then stand to the same transaction.
void CMyFrmTransConfig::ClearPages()
{
    m_FindPage->ClearConfig();
    m_FormsPage->ClearConfig();
    m_DocsPage->ClearConfig();
}

// Stores all three pages or none. A blank main table on the find page is allowed, but only after
// the user confirms it.
void CMyFrmTransConfig::SavePages()
{
    if (m_CurrentKey.isEmpty()) {
        ShowMessage(AppText("TC_CHOOSE_TRANSACTION"));
        return;
    }
    if (m_FindPage->Config().MainTable.trimmed().isEmpty() && !AskYesNo(AppText("TC_SAVE_WITHOUT_MAIN_TABLE")))
        return;
    CZDataSource& source = App().MainDataSource;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CZTransaction transaction(source);
    QString error;
    // The find page first: it writes the key's list row whole, which the others update.
    const bool written = transaction.StartTransaction() && m_FindPage->SaveConfig(m_CurrentKey) &&
                         m_FormsPage->SaveConfig(m_CurrentKey) && m_DocsPage->SaveConfig(m_CurrentKey);
    // Read at once, before Abort below can put another error in its place.
    if (!written)
        error = source.lastError();
    // Commit runs only when every page was written; an error of the commit itself is read from the
    // transaction, not from the data source.
    const bool saved = written && transaction.Commit();
    if (written && !saved)
        error = transaction.lastError();
    QApplication::restoreOverrideCursor();
    if (!saved) {
        // Abort comes before the message box, so the transaction does not stay open while the user
        // reads.
        transaction.Abort();
        ShowMessage(AppText("MSG_SAVE_FAILED") + QLatin1Char('\n') + error);
        return;
    }
    ShowSavedStatus(m_CurrentName);
    // Reads the pages back, so they show what was stored and not just what was typed.
    LoadPages(m_CurrentKey);
}

// Loads the sample settings into the database after the user agrees; a failure returns before the
// pages are touched.
void CMyFrmTransConfig::LoadTemplate()
{
    if (!AskYesNo(AppText("USE_TEMPLATE_YESNO")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool loaded = LoadTransTemplate(App().MainDataSource, kSampleCompanyFolder, &error);
    QApplication::restoreOverrideCursor();
    if (!loaded) {
        ShowMessage(AppText("MSG_SAVE_FAILED") + QLatin1Char('\n') + error);
        return;
    }
    ShowSavedStatus(AppText("TC_TEMPLATE"));
    // The pages show what is stored now, so a later save keeps the template.
    if (!m_CurrentKey.isEmpty())
        LoadPages(m_CurrentKey);
}

// F11 arrives here when the focused widget has not used it, and saves just as the button does.
void CMyFrmTransConfig::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        SavePages();
        event->accept();
        return;
    }
    CMyBaseFormView::keyPressEvent(event);
}
