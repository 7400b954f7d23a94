#include "app/express_bar.h"

#include <QGuiApplication>
#include <QImage>
#include <QVBoxLayout>
#include <iterator>

#include "app/command_text.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/text_tables.h"
#include "framework/core/user_shortcuts.h"
#include "platform/outbar/gfx_out_bar_ctrl.h"

namespace {

constexpr int kExpressFolder = 0;
constexpr int kUserFolder = 1;
constexpr char kExpressPictures[] = ":/images/10121.png";
constexpr int kExpressImageWidth = 32;
constexpr QRgb kMaskColour = 0xFF868686;

struct BarItem {
    int command;
    int image;
};
constexpr BarItem kFixedItems[] = {
    {kCmdFrontStoreSale, 0},  {kCmdFullTaxInvoice, 1}, {kCmdGoodsReturn, 2}, {kCmdCancelAbbreviatedTaxInvoices, 3},
    {kCmdCancelHeldBills, 4},
};
constexpr BarItem kMyShortcutItem = {kCmdMyShortcuts, 9};
// The user's entries alternate between two pictures, the first entry on the odd one.
constexpr int kOddEntryImage = 8;
constexpr int kEvenEntryImage = 7;

}  // namespace

CExpressBar::CExpressBar(std::function<void(int commandId)> sendCommand, QWidget* parent)
    : QWidget(parent), m_sendCommand(std::move(sendCommand)), m_outBar(new CGfxOutBarCtrl(this))
{
    m_outBar->setObjectName(QStringLiteral("outBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_outBar);

    const QImage pictures(QString::fromLatin1(kExpressPictures));
    m_outBar->SetImageList(ImageListFromStrip(pictures, kExpressImageWidth, kMaskColour));
    m_outBar->SetBackgroundPicture(QPixmap::fromImage(pictures));

    // Named by TranslateTexts once the texts are loaded; till then the menus' default texts.
    TextTables noTexts;
    m_outBar->AddFolder(QString(), kExpressFolder);
    int index = 0;
    for (const BarItem& item : kFixedItems)
        m_outBar->InsertItem(kExpressFolder, index++, CommandText(noTexts, item.command), item.image, item.command);
    m_outBar->AddFolder(QString(), kUserFolder);
    addMyShortcutItem(noTexts);
    m_outBar->SetSelFolder(kExpressFolder);
    connect(m_outBar, &CGfxOutBarCtrl::itemClicked, this, &CExpressBar::OnOutBarNotify);
}

void CExpressBar::addMyShortcutItem(const TextTables& texts)
{
    m_outBar->InsertItem(kUserFolder, 0, CommandText(texts, kMyShortcutItem.command), kMyShortcutItem.image,
                         kMyShortcutItem.command);
}

void CExpressBar::TranslateTexts(const TextTables& texts)
{
    m_outBar->SetFolderText(kExpressFolder, texts.GetText(QStringLiteral("KX_EXPRESS")));
    for (int index = 0; index < int(std::size(kFixedItems)); ++index)
        m_outBar->SetItemText(kExpressFolder, index, CommandText(texts, kFixedItems[index].command));
    m_outBar->SetFolderText(kUserFolder, texts.GetText(QStringLiteral("MY_EXPRESS")));
    m_outBar->SetItemText(kUserFolder, 0, CommandText(texts, kMyShortcutItem.command));
}

void CExpressBar::ReloadMyShortcuts()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The folder shown stays shown: after a log-on that is the main one, after the user's
    // own entries were changed from their folder, theirs.
    const int shown = m_outBar->GetSelFolder();
    m_outBar->RemoveFolder(kUserFolder);
    m_outBar->AddFolder(AppText("MY_EXPRESS"), kUserFolder);
    addMyShortcutItem(App().texts);
    m_outBar->SetSelFolder(shown == kUserFolder ? kUserFolder : kExpressFolder);
    // A table that cannot be read leaves the folder with My Shortcut alone.
    int index = 1;
    for (const CUserShortcut& entry : LoadUserShortcuts(App().LocalDatabase, App().UserCode)) {
        m_outBar->InsertItem(kUserFolder, index, entry.name, index % 2 ? kOddEntryImage : kEvenEntryImage,
                             entry.commandId);
        ++index;
    }
    QGuiApplication::restoreOverrideCursor();
}

void CExpressBar::OnOutBarNotify(int index)
{
    // An entry made from a menu heading carries no command and does nothing.
    const int command = m_outBar->GetItemData(index);
    if (command != 0 && m_sendCommand)
        m_sendCommand(command);
}
