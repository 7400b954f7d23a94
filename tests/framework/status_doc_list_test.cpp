// The list of documents with a status: each row's text colour by the document's state,
// the alternating background, and the audit line of the current row.
#include <gtest/gtest.h>
#include <QTableView>

#include "form_test_app.h"
#include "framework/core/document_status.h"
#include "framework/forms/dlg_status_doc_list.h"
#include "platform/db/zoledb.h"

namespace {

// A colour unlike the three status colours, so a row that falls through to the list's own text
// colour cannot be mistaken for one with a status.
const QColor kListText(10, 20, 30);
const QColor kRed(255, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kTeal(0, 128, 128);

TEST(DocumentStatus, CancelFirstThenExactZeroBalanceThenConfirmed)
{
    // The cases fix the order of the decisions: cancelled, then a zero balance, then confirmed,
    // else the list's colour. The first row meets the first three conditions at once and must be
    // red; 0.004 would turn grey if the balance were rounded to two decimals first.
    const struct {
        const char* isCancel;
        const char* balance;
        const char* isConfirm;
        QColor colour;
    } cases[] = {
        {"1", "0", "1", kRed},           // cancelled decides first
        {"0", "0.004", "0", kListText},  // not exactly 0
        {"0", "0", "1", kGrey},          // settled, even when confirmed
        {"0", "1,250.00", "1", kTeal},   // confirmed and open
        {"0", "1,250.00", "0", kListText},
        {"", "", "", kGrey},  // no balance reads as 0
    };
    for (const auto& c : cases) {
        DocumentStatusRow row;
        row.IsCancel = QLatin1String(c.isCancel);
        row.BillBalance = QLatin1String(c.balance);
        row.IsConfirm = QLatin1String(c.isConfirm);
        EXPECT_EQ(DocumentStatusColour(row, kListText), c.colour) << c.isCancel << " " << c.balance;
    }
    // Row 0 is white and row 1 takes the colour passed in.
    EXPECT_EQ(DocumentRowBackground(0, kTeal), QColor(255, 255, 255));
    EXPECT_EQ(DocumentRowBackground(1, kTeal), kTeal);
}

TEST(DocumentStatus, ListColoursRowsAndShowsTheCurrentRowsAuditLine)
{
    FormTestApp test;
    CZDataSource& db = test.app.LocalDatabase;
    db.Execute(
        QStringLiteral("CREATE TABLE docs (DocNo TEXT, IsCancel INTEGER, IsConfirm INTEGER, BillBalance TEXT,"
                       " CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,"
                       " ConfirmCode TEXT, ConfirmDateTime TEXT)"));
    // One row for each of three outcomes: D1 is cancelled, D2 confirmed with an open balance, D3
    // neither. D2 has no editor, which leaves gaps in its audit line.
    const QVariantList rows[] = {
        {"D1", 1, 0, "0", "AA", "2026-12-01", "BB", "2026-12-02", "", ""},
        {"D2", 0, 1, "100.00", "CC", "2026-12-03", "", "", "DD", "2026-12-04"},
        {"D3", 0, 0, "5.00", "EE", "2026-12-05", "", "", "", ""},
    };
    for (const QVariantList& row : rows)
        ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO docs VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), row), 1);
    CZRowset rowset(&db);
    // The order by DocNo ties the row numbers used below to D1, D2 and D3.
    ASSERT_TRUE(rowset.Open(QStringLiteral("SELECT * FROM docs ORDER BY DocNo")));

    CDlgStatusDocList list;
    QTableView* table = list.findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    QList<QColor> colours;
    QString statusOfSecond;
    test.browseChoice = 1;
    // The chooser acts for the user while BrowseRowset runs, when the rows are loaded. Colours and
    // status text are copied out here for checking afterwards, and the 1 it returns is what
    // BrowseRowset is expected to hand back.
    CExZList::SetChooser([&](const CExZList&) {
        QAbstractItemModel* rows = table->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            colours << rows->data(rows->index(row, 0), Qt::ForegroundRole).value<QColor>();
        // The audit line belongs to the current row, so row 1, which is D2, is made current before
        // the text is read.
        table->setCurrentIndex(rows->index(1, 0));
        statusOfSecond = list.StatusText();
        return 1;
    });
    ASSERT_EQ(
        list.BrowseRowset(&rowset, {ListColumn{QStringLiteral("No"), QStringLiteral("DocNo")}}, QStringLiteral("Docs")),
        1);
    ASSERT_EQ(colours.size(), 3);
    EXPECT_EQ(colours[0], kRed);
    EXPECT_EQ(colours[1], kTeal);
    // D3 has no status colour, so it gets the text colour of the table's own palette.
    EXPECT_EQ(colours[2], table->palette().color(QPalette::Text));
    // Empty fields keep their labels: the missing editor of D2 still shows as "Editor: DateTime:".
    EXPECT_EQ(statusOfSecond, QStringLiteral("Create:CC DateTime:2026-12-03 Editor: DateTime: Confirm:DD "
                                             "DateTime:2026-12-04"));
}

}  // namespace
