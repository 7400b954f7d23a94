#include "pos/screens/item_list_operations.h"

#include "framework/core/app_context.h"
#include "platform/ui/browse_list.h"
#include "pos/core/till_session.h"
#include "pos/core/till_view.h"

namespace {

// The chosen row's value of the field, blanks trimmed; empty when the cashier chose
// nothing.
QString chooseFromList(const char* configKey, const char* field)
{
    CZRowset rows(&App().MainDataSource);
    CExZList list;
    if (!list.Browse2(&rows, QString::fromLatin1(configKey), QString()))
        return {};
    return rows.GetFieldValue(QString::fromLatin1(field)).trimmed();
}

void enterFromItemList(CTillSession& session)
{
    const QString code = chooseFromList("ItemTransConfig", "Code");
    if (!code.isEmpty() && session.Sale().EnterFromItemList(code))
        session.MarkBillChanged();
}

void enterFromBarcodeList(CTillSession& session)
{
    CZRowset rows(&App().MainDataSource);
    CExZList list;
    if (!list.Browse2(&rows, QStringLiteral("TransBarCodeConfig"), QString()))
        return;
    const QString barcode = rows.GetFieldValue(QStringLiteral("ItemBarCode")).trimmed();
    if (!barcode.isEmpty() &&
        session.Sale().EnterFromBarcodeList(barcode, rows.GetFieldValue(QStringLiteral("ShelfCode")).trimmed()))
        session.MarkBillChanged();
}

void searchAndEnterItems(CTillSession& session, const CDlgItemSearch::DialogRunner& runner)
{
    CZRowset rows(&App().MainDataSource);
    CDlgItemSearch dialog(nullptr, runner);
    if (!dialog.RunSearch(&rows, QStringLiteral("ITEMTRANSCONFIG")))
        return;
    // Each item as item entry takes it, with the default quantity and its own checks;
    // one that is refused says why and the rest go on.
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        session.Sale().EnterItemCode(rows.GetFieldValue(QStringLiteral("Code")).trimmed(), QString());
        session.MarkBillChanged();
    }
}

}  // namespace

void InstallItemListOperations(CTillSession& session, CTillView& view, CDlgItemSearch::DialogRunner runner)
{
    CTillOperations& ops = session.Operations();
    // Every list hands the focus back to the command line, emptied.
    const auto thenCommandLine = [&view](auto operation) {
        return [operation, &view](auto&&... arguments) {
            operation(arguments...);
            view.ResetCommandLine();
        };
    };
    ops.EnterItemFromItemList = thenCommandLine([&session] { enterFromItemList(session); });
    ops.EnterItemFromBarcodeList = thenCommandLine([&session] { enterFromBarcodeList(session); });
    ops.SearchAndEnterItems = thenCommandLine([&session, runner] { searchAndEnterItems(session, runner); });
    ops.BrowseItem = thenCommandLine([&session](const QString&, const QString& quantityText, const QString&) {
        const QString code = chooseFromList("ItemTransConfig", "Code");
        if (!code.isEmpty())
            session.Sale().EnterItemCode(code, quantityText);
        session.MarkBillChanged();
    });
    ops.BrowsePromotionItem = thenCommandLine([&session](const QString&, const QString& quantityText, const QString&) {
        // The chosen code is a value: a code holding "*" or "/" enters as it stands.
        const QString code = chooseFromList("ItemTransConfig", "Code");
        if (!code.isEmpty())
            session.Promotions().EnterPromotionItemCode(code, quantityText);
    });
}
