/*
 * Drives the sale screen as a cashier would and checks what it shows against the bill held in its
 * session. Typed text and keys go to the line edit inside the command box, while dialogs and list
 * choosers are answered by the callbacks a test sets and noted in dialogs and lists. The expect
 * methods then compare the grid, the total boxes and the display with that same bill, so the
 * screen must exist before any of them runs.
 */
#include "screen_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/k_label.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/bill_grid.h"
#include "framework/forms/number_static.h"

void ScreenTest::TearDown()
{
    screen.reset();
    // The chooser is static and its lambda holds this fixture, so it must not outlive the test.
    CExZList::SetChooser({});
    SessionTest::TearDown();
}

void ScreenTest::scriptDialogs(CPOSFrm1& created)
{
    created.SetDialogRunner([this](QDialog& dialog) {
        dialogs << QString::fromLatin1(dialog.metaObject()->className());
        dialog.show();
        // Without an answer from the test a dialog counts as cancelled, so an unexpected one
        // cannot block the run.
        const int result = answerDialog ? answerDialog(dialog) : int(QDialog::Rejected);
        dialog.hide();
        return result;
    });
    CExZList::SetChooser([this](const CExZList& list) {
        lists << list.windowTitle();
        // -1 stands for no row chosen.
        return chooseRow ? chooseRow(list) : -1;
    });
}

void ScreenTest::speakInto(testsupport::RecordedWords& words)
{
    words.install();
    // The folder is written before the settings are loaded again, so that Load can pick it up.
    ASSERT_TRUE(
        XSetRegistryKey(QString::fromLatin1(kRegSoundFolder), QString::fromLatin1(kRegProductKey), words.folder()));
    ASSERT_TRUE(App().posConfig.Load(App().MainDataSource));
}

void ScreenTest::showScreen()
{
    screen->resize(1024, 700);
    screen->show();
    QApplication::processEvents();
}

void ScreenTest::type(const QString& text)
{
    auto* edit = screen->CommandEdit()->findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    edit->clear();  // each command starts on an empty line, whatever a test left there
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void ScreenTest::key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(screen->CommandEdit()->findChild<QLineEdit*>(), Qt::Key(key), modifiers);
}

QString ScreenTest::status() const { return screen->StatusLabel()->text(); }

// This refers to the live bill; a test that needs the lines after a save must copy them first.
const CPosBill& ScreenTest::bill() const { return screen->Session().Sale().bill(); }

std::string ScreenTest::modelLines() const
{
    QStringList out;
    // An unmarked line would end in a blank, which trimmed() removes.
    for (const CPosBillLine& line : bill().lines())
        out << QStringList{line.Code, BillCellText(line, CPosBillLine::ColQuantity),
                           BillCellText(line, CPosBillLine::ColPrice), BillCellText(line, CPosBillLine::ColTotal),
                           line.Mark}
                   .join(QLatin1Char(' '))
                   .trimmed();
    return out.join(QStringLiteral("; ")).toStdString();
}

void ScreenTest::expectGridShowsBill() const
{
    const CKInputListWnd& grid = *screen->Grid();
    // Stops here on a different count, so the loops below never ask for a row the grid lacks.
    ASSERT_EQ(grid.GetRecordCount(), bill().count());
    for (int row = 0; row < bill().count(); ++row) {
        const CPosBillLine& line = bill().line(row);
        for (int column = 0; column < CPosBillLine::VisibleColumns; ++column)
            EXPECT_EQ(grid.GetData(column, row), BillCellText(line, CPosBillLine::Column(column)))
                << "row " << row << " column " << column;
        // Hidden values are looked up by column name, visible ones by position.
        for (int column = 0; column < CPosBillLine::HiddenColumns; ++column)
            EXPECT_EQ(grid.GetShadowData(CPosBillLine::HiddenColumnNames()[column], row),
                      BillHiddenText(line, CPosBillLine::Hidden(column)))
                << "row " << row << " hidden " << column;
    }
}

void ScreenTest::expectTotalsShowBill() const
{
    const CPosBillTotals& totals = bill().totals();
    EXPECT_DOUBLE_EQ(screen->TaxableBox()->GetDouble(), totals.Taxable);
    EXPECT_DOUBLE_EQ(screen->ExemptBox()->GetDouble(), totals.Exempt);
    EXPECT_DOUBLE_EQ(screen->ZeroBox()->GetDouble(), totals.ZeroRated);
    EXPECT_DOUBLE_EQ(screen->TotalBox()->GetDouble(), totals.Grand);
    EXPECT_EQ(screen->TotalDisplay()->GetValueText(), NumberDisplayText(totals.Grand, 2));
    EXPECT_NEAR(screen->Session().AmountToPay(), totals.Grand, 1e-9);
}
