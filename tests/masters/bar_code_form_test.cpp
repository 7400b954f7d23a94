// The item barcodes: an item picked from the list loads its barcodes; a barcode that
// another line or another item holds is refused as it is typed (letter case aside) and
// again at the save, which then writes nothing; the save stores the lines with a unit in
// grid order with the log row; stored barcodes the grid never showed are replaced only
// after the user agreed; the unit and shelf lists follow the item and the till.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include "masters/masters_form_fixture.h"

#include "masters/prices/core/item_barcodes.h"
#include "masters/prices/screens/trans_frm_bar_code.h"
#include "platform/ui/input_list_wnd.h"

namespace {

class BarCodeFormTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        form = openForm<CTransFrmBarCode>();
        grid = form->Grid();
    }

    void TearDown() override
    {
        form.reset();
        MasterFormTest::TearDown();
    }

    // Picks the item in the item list, as the user does.
    void pick(const QString& code)
    {
        CExZList::SetChooser([code](const CExZList& list) {
            for (int row = 0; row < list.RowCount(); ++row)
                if (list.CellText(row, 0) == code)
                    return row;
            return -1;
        });
        form->ItemCodeField()->RequestSearch();
    }

    QStringList gridBarcodes()
    {
        QStringList barcodes;
        for (int row = 0; row < grid->GetRecordCount(); ++row)
            barcodes << grid->GetData(kBarcodeColumn, row);
        return barcodes;
    }

    QStringList stored(const QString& item)
    {
        return rows(
            "SELECT BarCode, UnitCode, COALESCE(ShelfCode, ''), ActiveStatus, COALESCE(Remark, '') "
            "FROM KXBarCodeMaster WHERE ItemCode = ? ORDER BY RowOrder",
            {item});
    }

    std::unique_ptr<CTransFrmBarCode> form;
    CKInputListWnd* grid = nullptr;
};

TEST_P(BarCodeFormTest, PickingAnItemLoadsItsBarcodes)
{
    pick("P01001");
    EXPECT_EQ(form->ItemCodeField()->GetData(), "P01001");
    EXPECT_EQ(form->ItemNameLabel()->text(), QString::fromUtf8("  น้ำดื่มธาราใส 600 มล."));
    EXPECT_EQ(gridBarcodes(), (QStringList{"8851037000011", "8851037000028", "8851037000035"}));
    EXPECT_EQ(grid->GetData(kBarcodeUnitColumn, 1), "PAK");
    EXPECT_EQ(grid->GetData(kBarcodeStatusColumn, 0), "BARCODE_IN_USE");
}

// A user working in English reads the item's English name, whether it was picked or typed.
TEST_P(BarCodeFormTest, AnEnglishUserReadsTheItemsEnglishNameOnBothRoads)
{
    app.LanguageIndex = 1;
    pick("P01001");
    EXPECT_EQ(form->ItemNameLabel()->text(), "  Tarasai Drinking Water 600 ml");
    form->ItemNameLabel()->clear();
    auto* typed = form->ItemCodeField()->findChild<QLineEdit*>();
    typed->setFocus();
    typed->clear();
    QTest::keyClicks(typed, "P01001");
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(form->ItemNameLabel()->text(), "  Tarasai Drinking Water 600 ml");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// The keyboard alone: a code typed and Enter load the item as the list's pick does and
// hand the keys to the grid; a code no item has is said and the field keeps the keys.
TEST_P(BarCodeFormTest, ATypedCodeAndEnterLoadTheItemLikeAPick)
{
    auto* typed = form->ItemCodeField()->findChild<QLineEdit*>();
    typed->setFocus();
    QTest::keyClicks(typed, "P01001");
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(gridBarcodes(), (QStringList{"8851037000011", "8851037000028", "8851037000035"}));
    EXPECT_EQ(form->ItemNameLabel()->text(), QString::fromUtf8("  น้ำดื่มธาราใส 600 มล."));
    EXPECT_TRUE(grid->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    typed->setFocus();
    typed->clear();
    QTest::keyClicks(typed, "NO-SUCH");
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{"MESS_ERROR_NOT_FIND_ITEMCODE"});
    EXPECT_EQ(QApplication::focusWidget(), typed);
}

TEST_P(BarCodeFormTest, TypedBarcodeThatIsTakenIsEmptied)
{
    execute("UPDATE KXBarCodeMaster SET BarCode = 'ab-77' WHERE BarCode = '8851037000042'");  // of P01002
    pick("P01001");
    struct Case {
        const char* name;
        const char* typed;
        bool refused;
    };
    const Case cases[] = {
        {"OtherLine", "8851037000028", true},
        {"OtherItemAnyCase", "AB-77", true},
        {"SameItemStored", "8851037000011", false},  // a line that was deleted and typed again
        {"New", "8859999999999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        grid->DeleteRow(0);
        const int row = grid->GetRecordCount();
        ASSERT_TRUE(grid->EditCell(kBarcodeColumn, row, c.typed));
        EXPECT_EQ(grid->GetData(kBarcodeColumn, row), c.refused ? "" : c.typed);
        EXPECT_EQ(messages, c.refused ? QStringList{"MSG_BARCODE_ERROR"} : QStringList{});
        grid->DeleteRow(row);
        form->LoadBarcodes();
    }
}

TEST_P(BarCodeFormTest, SaveRefusesAClashAndWritesNothing)
{
    pick("P01001");
    const QStringList before = rows("SELECT BarCode, ItemCode FROM KXBarCodeMaster ORDER BY BarCode");
    struct Case {
        const char* name;
        const char* barcode;
        const char* unit;
        int row;  // selected, -1 when the save goes through
    };
    const Case cases[] = {
        {"OtherLineAnyCase", "8851037000028", "BTL", 3},
        {"OtherItem", "8851037000042", "BTL", 3},
        {"NoUnitIsNotStored", "8851037000042", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->LoadBarcodes();
        messages.clear();
        // Written as the program writes, so the typing check does not see it.
        grid->SetData(QString::fromLatin1(c.barcode).toLower(), kBarcodeColumn, 3);
        grid->SetData(c.unit, kBarcodeUnitColumn, 3);
        grid->SetData("S01", kBarcodeShelfColumn, 3);
        form->onCommand(kCmdRecSave);
        if (c.row >= 0) {
            EXPECT_EQ(messages, QStringList{"MSG_BARCODE_ERROR\n" + QString::fromLatin1(c.barcode)});
            EXPECT_EQ(grid->GetSelectedRow(), c.row);
            EXPECT_EQ(grid->GetSelectedColumn(), kBarcodeColumn);
            EXPECT_EQ(rows("SELECT BarCode, ItemCode FROM KXBarCodeMaster ORDER BY BarCode"), before);
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" ").toStdString();
            EXPECT_EQ(stored("P01001").size(), 3);
        }
    }
}

TEST_P(BarCodeFormTest, SaveStoresLinesWithAUnitInGridOrder)
{
    execute("UPDATE KXBarCodeMaster SET barcodemame = 'six' WHERE BarCode = '8851037000028'");
    pick("P01001");
    grid->SetData("", kBarcodeShelfColumn, 1);
    grid->SetData("Six pack", kBarcodeRemarkColumn, 1);
    grid->SetComboData(kBarcodeStatusColumn, 2, kBarcodeDiscontinued);
    grid->SetData("2000000000017", kBarcodeColumn, 3);  // no unit: dropped
    grid->SetData("2000000000024", kBarcodeColumn, 4);
    grid->SetData("BTL", kBarcodeUnitColumn, 4);
    grid->SetData("S01", kBarcodeShelfColumn, 4);
    grid->DeleteRow(0);
    form->onCommand(kCmdRecSave);

    // The first line without a shelf is named, and stored all the same.
    EXPECT_EQ(messages, QStringList{"[8851037000028] MESS_ERR_NO_BARCODELOCATION"});
    EXPECT_EQ(stored("P01001"),
              (QStringList{"8851037000028|PAK||1|Six pack", "8851037000035|CTN|S01|0|", "2000000000024|BTL|S01|1|"}));
    EXPECT_EQ(rows("SELECT ShortWord, WorkType, MenuID, DetailCount FROM KXUserLogBook"),
              QStringList{"28000|0|10015|4"});
    // The name the programs sharing the table gave a barcode stays with it.
    EXPECT_EQ(rows("SELECT BarCode FROM KXBarCodeMaster WHERE barcodemame = 'six'"), QStringList{"8851037000028"});
}

// Closing with a line changed and not saved asks first; Save stores it through the form's
// own save of its grid, Stay keeps the form and the change.
TEST_P(BarCodeFormTest, ClosingWithAChangedLineAsksAndSavesTheGrid)
{
    QStringList asked;
    ChangesAnswer answer = ChangesAnswer::Stay;
    SetChangesRecorder([&](const QString& text) {
        asked << text;
        return answer;
    });
    for (const ChangesAnswer c : {ChangesAnswer::Stay, ChangesAnswer::Save}) {
        SCOPED_TRACE(int(c));
        form = openForm<CTransFrmBarCode>();
        grid = form->Grid();
        pick("P01001");
        ASSERT_TRUE(grid->EditCell(kBarcodeRemarkColumn, 1, "Six pack"));
        asked.clear();
        answer = c;
        form->onCommand(kCmdRecClose);
        EXPECT_EQ(asked.size(), 1);
        EXPECT_EQ(form->isVisible(), c == ChangesAnswer::Stay);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM KXBarCodeMaster WHERE Remark = 'Six pack'"),
                  QStringList{c == ChangesAnswer::Save ? "1" : "0"});
    }
}

TEST_P(BarCodeFormTest, StoredBarcodesNotShownAreReplacedOnlyWhenTheUserAgrees)
{
    // Typed, not picked: the grid never showed P01002's stored barcode.
    form->ItemCodeField()->SetData("p01002");
    grid->SetData("2000000000031", kBarcodeColumn, 0);
    grid->SetData("BTL", kBarcodeUnitColumn, 0);
    grid->SetData("S01", kBarcodeShelfColumn, 0);
    answer = false;
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{"MSG_REPLACE_STORED_BARCODES"});
    EXPECT_EQ(stored("P01002"), (QStringList{"8851037000042|BTL|S01|1|", "8851037000059|PAK|S01|1|"}));

    messages.clear();
    answer = true;
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{"MSG_REPLACE_STORED_BARCODES"});
    EXPECT_EQ(stored("P01002"), QStringList{"2000000000031|BTL|S01|1|"});

    // Now the grid shows what is stored: no question.
    messages.clear();
    form->onCommand(kCmdRecSave);
    EXPECT_TRUE(messages.isEmpty());

    // An empty grid for a picked item removes its barcodes, and the log still counts 0 lines.
    pick("P01003");
    grid->DeleteAllRows();
    form->onCommand(kCmdRecSave);
    EXPECT_TRUE(stored("P01003").isEmpty());
    EXPECT_EQ(rows("SELECT DetailCount FROM KXUserLogBook ORDER BY DetailCount"), (QStringList{"0", "1", "1"}));
}

TEST_P(BarCodeFormTest, SaveWithoutAnItemIsRefused)
{
    grid->SetData("2000000000031", kBarcodeColumn, 0);
    grid->SetData("BTL", kBarcodeUnitColumn, 0);
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{"MESS_MASTERFRBARCODE_01"});
    EXPECT_TRUE(rows("SELECT * FROM KXBarCodeMaster WHERE BarCode = '2000000000031'").isEmpty());
}

// The units of an item kept by packing are its packing units; of another item its stock
// unit. The shelves are the item's in the till's warehouse.
TEST_P(BarCodeFormTest, ListsFollowTheItemAndTheTill)
{
    const auto codes = [this](const CGridListQuery& list) {
        QStringList found;
        for (const QString& row : rows(list.sql, list.values))
            found << row.section('|', 0, 0);
        return found;
    };
    execute("UPDATE KXItem SET DefStkUnitCode = 'CAN' WHERE Code = 'P01003'");
    EXPECT_EQ(codes(BarcodeUnitList("P01001")), (QStringList{"BTL", "CTN", "PAK"}));
    EXPECT_EQ(codes(BarcodeUnitList("P01003")), QStringList{"CAN"});
    EXPECT_EQ(codes(BarcodeShelfList("P01001", "WH1")), QStringList{"S01"});
    EXPECT_EQ(codes(BarcodeShelfList("P01001", "WH2")), QStringList{"BK01"});
    EXPECT_EQ(codes(BarcodeShelfList("P01003", "WH2")), QStringList{});

    // The form sets the lists for the item in its field as a cell's list opens.
    const auto listShown = [this](int column) {
        QWidget* editor = grid->view()->itemDelegate()->createEditor(grid->view()->viewport(), QStyleOptionViewItem(),
                                                                     grid->view()->model()->index(0, column));
        QStringList shown;
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            for (int i = 0; i < combo->count(); ++i)
                shown << combo->itemText(i);
        delete editor;
        return shown;
    };
    form->ItemCodeField()->SetData("P01001");
    grid->AppendRow();
    EXPECT_EQ(listShown(kBarcodeUnitColumn), (QStringList{"BTL", "CTN", "PAK"}));
    EXPECT_EQ(listShown(kBarcodeShelfColumn), QStringList{"S01"});
    form->ItemCodeField()->SetData("P01003");
    app.posConfig.DefaultWH = "WH2";
    EXPECT_EQ(listShown(kBarcodeUnitColumn), QStringList{"CAN"});
    EXPECT_EQ(listShown(kBarcodeShelfColumn), QStringList{});
}

// Whichever write fails, the item's barcodes and the log keep what they had, the user
// sees the database's error and the grid keeps the lines.
TEST_P(BarCodeFormTest, FailureAtAnyWriteKeepsBarcodesAndGrid)
{
    const QString everything = QStringLiteral("SELECT * FROM KXBarCodeMaster ORDER BY RowOrder");
    const QStringList before = rows(everything);
    pick("P01001");
    grid->SetData("2000000000024", kBarcodeColumn, 3);
    grid->SetData("BTL", kBarcodeUnitColumn, 3);
    grid->SetData("S01", kBarcodeShelfColumn, 3);
    const QStringList shown = gridBarcodes();
    int writes = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        messages.clear();
        app.MainDataSource.FailNthChange(n);
        form->onCommand(kCmdRecSave);
        if (!app.MainDataSource.ChangeFailureMet())
            break;
        ++writes;
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("MSG_SAVE_FAILED\n") && messages[0].size() > 16)
            << messages[0].toStdString();
        EXPECT_EQ(rows(everything), before);
        EXPECT_TRUE(rows("SELECT * FROM KXUserLogBook").isEmpty());
        EXPECT_EQ(gridBarcodes(), shown);
    }
    app.MainDataSource.FailNthChange(0);
    EXPECT_EQ(writes, 6);  // the delete, four lines, the log row
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" ").toStdString();
    EXPECT_EQ(stored("P01001").size(), 4);
}

INSTANTIATE_MASTERS_ON_ENGINES(BarCodeFormTest);

}  // namespace
