// Every form the record base runs, found from the program's own catalogue, walked by each
// road of its records: a stored record saved again; keyed in again as a new record after
// the form deleted it; deleted; and, on a document form with a cancel, cancelled. A record
// is keyed in again with the form left showing it, made new (a document keeps its lines'
// links to what they return, which nobody types), or, where the form keeps the stored
// record's key itself and so will not save it as new, as a user does: the form's New and
// what it showed typed in again. The road stands on the first of the form's first few
// stored records it goes through on (the user's own refusals, such as a record still in
// use, write nothing): of those it lists, or, on a form that lists none, of those its
// first look-up offers. Each write of the road's unit is refused in turn as the server
// refuses a unit that met a deadlock. The unit runs again from what the form was given, so
// the whole database and what the user was shown end exactly as in a run nobody refused. A
// form a road cannot reach is named in the test's output, and so is one whose unit fails
// unrefused (its work left to save again): a failure proves nothing of a retry. Each run
// starts from a fresh copy of the sample after its first stock drain, with its goods
// returns named for a customer and given a tax number (a note without a customer may not
// be saved; one with a tax number writes its VAT row), a customer nobody bought under and a
// cash hand-in of a shift still open, at whose till the walk works. The writes refused are
// those where something new begins (testdb::WritesToRefuse); the databases are told apart
// by their digests.

#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <atomic>
#include <iostream>
#include <utility>

#include "app/view_catalog.h"
#include "backoffice/core/cashier_income.h"
#include "backoffice/core/goods_return_load.h"
#include "backoffice/core/goods_return_save.h"
#include "masters/people/core/customers.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "platform/ui/base_db_form_view.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/merge_edit.h"
#include "posting/core/document_detail.h"
#include "posting/gl/gl_start_waiter.h"
#include "posting/screens/dlg_cancel_doc.h"
#include "posting/screens/my_especially_form_view.h"
#include "posting/stockjob/stock_queue.h"
#include "support/database_rows.h"
#include "support/modal_answer.h"
#include "support/report_screen_fixture.h"
#include "support/shown_entries.h"
#include "support/unit_writes.h"

namespace {

bool failedWith(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

// The sample's goods returns that may be saved once named, named for a customer, given a
// tax number and saved again through the goods-return save, then taken up by the stock job.
bool nameSampleReturns(CZDataSource& db, QString* why)
{
    const auto failed = [why](const QString& reason) { return failedWith(why, reason); };
    const CGoodsReturnSettings settings = CurrentGoodsReturnSettings();
    QStringList notes;
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT DocNo FROM KXCreditNote WHERE IsPos = 1 AND COALESCE(IsCancel, 0) = 0"
                                  " ORDER BY DocNo")))
        return failed(db.lastError());
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
        notes << rows.GetFieldValue(1);
    int named = 0;
    for (const QString& docNo : notes) {
        CGoodsReturnNote note;
        if (!LoadGoodsReturn(db, docNo, note, settings))
            return failed(QStringLiteral("goods return %1 cannot be read").arg(docNo));
        note.CustomerName = QStringLiteral("ร้านตัวอย่าง สาขา %1").arg(named + 1);
        note.CustomerAddress = QStringLiteral("1 ถนนตัวอย่าง");
        // A tax credit note: the save writes its VAT row.
        note.TaxNo = note.DocNo;
        note.TaxDate = note.DocDate;
        CDocumentDetail detail(&db);
        if (!ConfirmSaveData(db, note, detail, settings).ok())
            continue;
        QString error;
        if (!SaveGoodsReturn(db, note, detail, settings, &error))
            return failed(QStringLiteral("goods return %1 cannot be saved: %2").arg(docNo, error));
        ++named;
    }
    const std::atomic<bool> stop{false};
    const CStockDrainResult drained = DrainStockQueue(db, stop);
    if (drained.failed != 0)
        return failed(QStringLiteral("the named returns' stock did not drain: ") + drained.firstError);
    return named > 0 || failed(QStringLiteral("no sample goods return may be saved once named"));
}

constexpr char kOpenShiftHandIn[] = "CI0000-0001";

// Every customer of the sample has bought and every cash hand-in is of a shift closed since,
// so none may be deleted or changed: a customer nobody bought under and a hand-in of a shift
// still open are saved through their own saves, each under a key that comes before the
// sample's, among the first records a road tries.
bool addChangeableRecords(CZDataSource& db, QString* why)
{
    CCustomer customer;
    customer.Code = QStringLiteral("C0000");
    customer.Name1 = QStringLiteral("ลูกค้าใหม่");
    customer.Name2 = QStringLiteral("New customer");
    customer.BeginDate = QDate(2026, 1, 1);
    if (!SaveCustomer(db, customer, QString()))
        return failedWith(why, QStringLiteral("customer: ") + db.lastError());
    CZRowset shift(&db);
    if (!shift.Open(QStringLiteral("SELECT DocNo, DocDate, ShiftCode, CashierCode, MachineNo, MachineCode"
                                   " FROM TRMCashierShift WHERE ShiftStatus = 0 ORDER BY DocNo")) ||
        shift.IsEOF())
        return failedWith(why, QStringLiteral("no open shift: ") + db.lastError());
    CCashierIncome income;
    income.DocNo = QLatin1String(kOpenShiftHandIn);
    income.WorkNo = shift.GetFieldValue(1);
    income.DocDate = shift.dateValue(QStringLiteral("DocDate"));
    income.ShiftCode = shift.GetFieldValue(3);
    income.CashierCode = shift.GetFieldValue(4);
    income.MachineNo = shift.GetFieldValue(5);
    income.MachineCode = shift.GetFieldValue(6);
    income.CashAmount = 500;
    income.MyDescription = QStringLiteral("นำส่งระหว่างกะ");
    CZTransaction transaction(db);
    if (!transaction.StartTransaction() || !SaveCashierIncome(db, income, QString(), 2) || !transaction.Commit())
        return failedWith(why, QStringLiteral("cash hand-in: ") + db.lastError());
    return nameSampleReturns(db, why);
}

const testdb::Content& walkedCompany()
{
    static const testdb::Content named{QStringLiteral("walkedcompany"), &testsupport::DrainedSampleCompanyContent(),
                                       &addChangeableRecords};
    return named;
}

// A new goods return's lines carry the server's time of day of the save.
const QStringList kLeftOut{QStringLiteral("KXCreditNoteSub.behindindex")};

// The records of a form a road tries before it is named as not reached.
constexpr int kRecordsTried = 3;

enum class Road { SaveAgain, SaveNew, Delete, Cancel };

// How a road keys the deleted record in again as a new one.
enum class KeyedAgain { Shown, Typed };

// The record a road stands on, and how it keys it in again.
struct Stand {
    int record = 0;
    KeyedAgain keyed = KeyedAgain::Shown;
};

// The forms a test walks: a road long to walk is split between document forms and the rest.
enum class Forms { All, Documents, Others };

const char* roadName(Road road)
{
    switch (road) {
    case Road::SaveAgain:
        return "save again";
    case Road::SaveNew:
        return "save as new";
    case Road::Delete:
        return "delete";
    case Road::Cancel:
        return "cancel";
    }
    return "?";
}

// The forms each road must walk, the company holding records of theirs that the road goes
// through on: a form that quietly stops being reached turns the walk red.
struct RequiredForm {
    const char* className;
    bool document;  // walked with the document forms
    QList<Road> roads;
};
const RequiredForm kRequiredForms[] = {
    // The goods-return save, whose retry must write its VAT row again; its notes are named
    // and taxed for the walk.
    {"CTransFrmCreditNote", true, {Road::SaveAgain, Road::SaveNew, Road::Delete, Road::Cancel}},
    // A full tax invoice is cancelled by its delete and keeps its number: never saved anew.
    {"CTransFrmTaxInvoice", true, {Road::SaveAgain, Road::Delete}},
    // Forms that keep their stored record's key, keyed in again as typed.
    {"CTransFrmMemberReward", false, {Road::SaveAgain, Road::SaveNew, Road::Delete}},
    {"CPosFrmPomotion", false, {Road::SaveAgain, Road::SaveNew, Road::Delete}},
    {"CTransFrmArCode", false, {Road::SaveAgain, Road::SaveNew, Road::Delete}},
    {"CPOSPromotion3", false, {Road::SaveAgain, Road::SaveNew, Road::Delete}},
    {"CTransFrmIncome", false, {Road::SaveAgain, Road::SaveNew, Road::Delete}},
    // Forms whose record is the item they look up, saved in place of what it stores.
    {"CTransFrmBarCode", false, {Road::SaveAgain}},
    {"CTransFrmPrice", false, {Road::SaveAgain}},
};

QStringList requiredForms(Road road, Forms forms)
{
    QStringList required;
    for (const RequiredForm& form : kRequiredForms)
        if (forms != (form.document ? Forms::Others : Forms::Documents) && form.roads.contains(road))
            required << QLatin1String(form.className);
    return required;
}

class RefusedRecordWritesTest : public testsupport::ReportScreenTest {
protected:
    void TearDown() override
    {
        app.MainDataSource.Disconnect();
        copy.reset();
        ReportScreenTest::TearDown();
    }

    struct Run {
        QStringList shown;  // the messages, the dialogs and the status line, in order
        QByteArray digest;
        bool refused = false;
        QString unreached;      // why the form could not walk the road; empty when it did
        bool onRecord = false;  // unreached on the record stood on: another may do
        bool notNew = false;    // the record keyed in again was not saved as new
    };

    // The form of info on a fresh copy, standing on its stored record of the place given,
    // then the road with its refuse-th write refused as a deadlock (none with 0). With
    // writes, the statements the road's unit changed data with, in order.
    Run walk(CMainFrame& frame, const ViewClassInfo& info, Road road, Stand stand, int refuse,
             QStringList* writes = nullptr)
    {
        Run run;
        // A walk that wrote nothing left its copy as it was made: the next one takes it.
        if (!std::exchange(pristine, false)) {
            app.MainDataSource.Disconnect();
            copy = std::make_unique<testdb::Scratch>(GetParam());
            QString why;
            if (!copy->connect(app.MainDataSource, &why, &walkedCompany())) {
                ADD_FAILURE() << why.toStdString();
                return run;
            }
            if (!std::exchange(tillSet, true))
                setTillOnHandInShift();
        }
        CZDataSource& db = app.MainDataSource;
        QStringList written;
        {
            const testdb::UnitWritesRecorder recorder(db, written);
            messages.clear();
            QMdiSubWindow* child = frame.OpenViewOnce(info);
            auto* form = child ? qobject_cast<CBaseDBFormView*>(child->widget()) : nullptr;
            if (!form)
                run.unreached = QStringLiteral("not a record form");
            else
                walkRoad(frame, *form, road, stand, refuse, written, writes, run);
            frame.workspace()->closeAllSubWindows();
            QApplication::processEvents();
        }
        pristine = written.isEmpty();
        return run;
    }

    // The road through the form; written holds what was written on the copy so far.
    void walkRoad(CMainFrame& frame, CBaseDBFormView& form, Road road, Stand stand, int refuse,
                  const QStringList& written, QStringList* writes, Run& run)
    {
        auto* document = dynamic_cast<CMyEspeciallyFormView*>(&form);
        if ((walkedForms == Forms::Documents && !document) || (walkedForms == Forms::Others && document)) {
            run.unreached = QStringLiteral("not a record form");
            return;
        }
        QStringList dialogs;
        if (document)
            document->SetDialogRunner([&dialogs](QDialog& dialog) {
                dialogs << QString::fromLatin1(dialog.metaObject()->className());
                auto* cancel = qobject_cast<CDlgCancelDoc*>(&dialog);
                if (!cancel)
                    return int(QDialog::Rejected);
                dialog.show();
                cancel->AnswerCombo->setCurrentIndex(1);  // yes
                cancel->OnOK();
                return cancel->result();
            });
        const int command = road == Road::Delete ? kCmdRecDelete : kCmdRecSave;
        if (road == Road::Cancel && !document) {
            run.unreached = QStringLiteral("not a document form");
            return;
        }
        if (!standOn(form, stand.record)) {
            run.unreached = QStringLiteral("no stored record to stand on");
            return;
        }
        if (road != Road::Cancel && !form.IsCommandEnabled(command)) {
            run.unreached = QStringLiteral("the command is off");
            return;
        }
        if (road == Road::SaveNew && !form.IsCommandEnabled(kCmdRecDelete)) {
            run.unreached = QStringLiteral("the delete it keys the record in again after is off");
            return;
        }
        run.onRecord = true;
        if (road == Road::SaveNew && !keyInAgain(form, stand.keyed)) {
            run.unreached =
                QStringLiteral("the stored record is not deleted or keyed in again (") + messages.join(" | ") + u')';
            return;
        }
        messages.clear();
        dialogs.clear();
        frame.statusBar()->clearMessage();
        form.Modified = true;
        CZDataSource& db = app.MainDataSource;
        const qsizetype before = written.size();
        db.FailNthChangeAsConflict(refuse);
        if (road == Road::Cancel)
            QTest::keyClick(&form, Qt::Key_F5, Qt::ControlModifier);
        else
            form.onCommand(command);
        QApplication::processEvents();
        run.refused = db.ChangeFailureMet();
        db.FailNthChange(0);
        if (writes)
            *writes = written.mid(before);
        run.shown = messages + dialogs + QStringList{frame.statusBar()->currentMessage()};
        if (road == Road::Cancel && !dialogs.contains(QStringLiteral("CDlgCancelDoc"))) {
            run.unreached = QStringLiteral("no cancel asked (") + run.shown.join(" | ") + u')';
        } else if (road == Road::SaveNew && form.NewRecord) {
            run.unreached = QStringLiteral("not saved as new (") + run.shown.join(" | ") + u')';
            run.notNew = true;
        } else if (form.Modified) {
            // Work that was done leaves nothing changed to save; work that failed unrefused
            // proves nothing of its retry.
            run.unreached = QStringLiteral("not done (") + run.shown.join(" | ") + u')';
        } else {
            QString why;
            EXPECT_TRUE(testdb::ReadDatabaseDigest(db, run.digest, kLeftOut, &why)) << why.toStdString();
        }
    }

    // The form shows its stored record of the place given: of the records it lists, or, on a
    // form that lists none (its record is what it looks up, an item whose barcodes or prices
    // it holds), of those its first look-up offers, picked as a user picks one.
    bool standOn(CBaseDBFormView& form, int record)
    {
        const int records = form.OpenFormRecords();
        if (records >= 0)
            return records > record && form.FormRowset->MoveTo(record) && form.LoadCurrentRecord();
        for (CKMergeEdit* field : form.findChildren<CKMergeEdit*>()) {
            if (field->kind() != CKMergeEdit::Kind::Link || !field->isVisibleTo(&form))
                continue;
            int offered = 0;
            CExZList::SetChooser([record, &offered](const CExZList& list) {
                offered = list.RowCount();
                return record < offered ? record : -1;
            });
            field->RequestSearch();
            CExZList::SetChooser({});
            form.Modified = false;  // shown, not changed, as a record just loaded
            return record < offered;
        }
        return false;
    }

    // The form's own delete of the record it shows, with the form left showing it; then
    // the record keyed in again as a new one, as keyed says.
    bool keyInAgain(CBaseDBFormView& form, KeyedAgain keyed)
    {
        const testsupport::CShownEntries shown(form);
        if (form.ConfirmDeleteData() == 0 || !form.RunRecordWork(kWorkDelete, [&form] { return form.OnDeleteData(); }))
            return false;
        if (keyed == KeyedAgain::Shown) {
            form.NewRecord = true;
            return true;
        }
        // What the form says as it is typed in (a refused quantity, a code it cannot find)
        // would leave another record than the one shown.
        messages.clear();
        // Typed in, a field is left by Tab as a user leaves it: the window has the keys.
        form.window()->activateWindow();
        return QTest::qWaitForWindowActive(form.window()) && form.onCommand(kCmdRecNew) && form.NewRecord &&
               shown.KeyIn() && messages.isEmpty();
    }

    // Every record form by the road; each write of the unrefused unit refused in turn.
    void walkEveryForm(Road road, Forms forms = Forms::All)
    {
        walkedForms = forms;
        CMainFrame frame(views);
        frame.show();
        // A form that asks in a dialog of its own as it opens or works is answered Cancel.
        const testsupport::ModalDialogsRejected answer;
        // A form that waits for the stock job (a goods return's voucher waits for its costs)
        // has the queue worked off as the stock job does, on a connection of its own.
        CGLStartScriptedWaiter stockJob{[this](int) {
            CZDataSource own;
            const std::atomic<bool> stop{false};
            return own.Connect(app.MainDataSource.spec()) && DrainStockQueue(own, stop).failed == 0;
        }};
        InstallGLStartWaiter(&stockJob);
        const auto uninstall = qScopeGuard([] { InstallGLStartWaiter(nullptr); });

        QStringList walked;
        QStringList walkedNames;
        QStringList unreached;
        for (const ViewClassInfo& info : ViewCatalog()) {
            if (info.kind != ViewKind::Form)
                continue;
            const QString name = QString::fromLatin1(info.className);
            SCOPED_TRACE(name.toStdString() + ' ' + roadName(road));
            // The first record the road goes through on; else why the first one did not.
            QStringList writes;
            Run unrefused;
            QString why;
            Stand stand;
            for (; stand.record < kRecordsTried; ++stand.record) {
                writes.clear();
                stand.keyed = KeyedAgain::Shown;
                unrefused = walk(frame, info, road, stand, 0, &writes);
                if (unrefused.notNew) {
                    writes.clear();
                    stand.keyed = KeyedAgain::Typed;
                    unrefused = walk(frame, info, road, stand, 0, &writes);
                }
                if (unrefused.unreached.isEmpty() && writes.isEmpty())
                    unrefused.unreached = QStringLiteral("writes nothing (") + unrefused.shown.join(" | ") + u')';
                if (why.isEmpty())
                    why = unrefused.unreached;
                if (unrefused.unreached.isEmpty() || !unrefused.onRecord)
                    break;
            }
            if (unrefused.unreached == QLatin1String("not a record form"))
                continue;
            if (!unrefused.unreached.isEmpty()) {
                unreached << name + QStringLiteral(": ") + why;
                continue;
            }
            SCOPED_TRACE("record " + std::to_string(stand.record) +
                         (stand.keyed == KeyedAgain::Typed ? ", typed in again" : ""));
            const std::vector<int> refused = testdb::WritesToRefuse(writes);
            for (const int n : refused) {
                SCOPED_TRACE("write " + std::to_string(n) + " refused: " + writes.at(n - 1).left(120).toStdString());
                const Run run = walk(frame, info, road, stand, n);
                EXPECT_TRUE(run.refused);
                EXPECT_EQ(run.shown, unrefused.shown) << run.shown.join(" | ").toStdString();
                if (run.digest != unrefused.digest)
                    ADD_FAILURE() << differences(frame, info, road, stand, n);
            }
            walkedNames << name;
            walked << name + QStringLiteral(": record %1%2, %3 of %4 writes")
                                 .arg(stand.record + 1)
                                 .arg(stand.keyed == KeyedAgain::Typed ? QStringLiteral(" typed in again") : QString())
                                 .arg(refused.size())
                                 .arg(writes.size());
        }
        std::cout << roadName(road) << ", walked:\n  " << walked.join("\n  ").toStdString() << "\nNot reached:\n  "
                  << unreached.join("\n  ").toStdString() << "\n";
        EXPECT_FALSE(walked.isEmpty());
        for (const QString& name : requiredForms(road, forms))
            EXPECT_TRUE(walkedNames.contains(name)) << name.toStdString() << " not reached by " << roadName(road);
    }

    // The rows the refused run leaves otherwise than the unrefused one, both walked again.
    std::string differences(CMainFrame& frame, const ViewClassInfo& info, Road road, Stand stand, int refuse)
    {
        QStringList rows[2];
        for (const int n : {0, refuse}) {
            walk(frame, info, road, stand, n);
            QString why;
            EXPECT_TRUE(testdb::ReadDatabaseRows(app.MainDataSource, rows[n == 0 ? 0 : 1], kLeftOut, &why))
                << why.toStdString();
        }
        return testdb::RowsDifferences(rows[0], rows[1]);
    }

    // The walk's till is the one whose shift the company's hand-in is of, still open, as a
    // hand-in keyed anew takes the till's shift.
    void setTillOnHandInShift()
    {
        CZRowset shift(&app.MainDataSource);
        ASSERT_TRUE(shift.Open(QStringLiteral("SELECT s.DocNo, s.CashierCode, s.MachineNo, s.MachineCode FROM"
                                              " TRMCashierShift s JOIN TRMCashierInc i ON i.WorkNo = s.DocNo WHERE"
                                              " i.DocNo = ?"),
                               {QLatin1String(kOpenShiftHandIn)}) &&
                    !shift.IsEOF());
        const char* const settings[] = {"WorkNo", "CashierCode", "MachineNo", "MachineCode"};
        for (int column = 0; column < 4; ++column)
            ASSERT_TRUE(XSetRegistryKey(QString::fromLatin1(settings[column]), kRegSettingsKey,
                                        shift.GetFieldValue(column + 1)));
        ASSERT_TRUE(XSetRegistryKey(QStringLiteral("WorkStatus"), kRegSettingsKey, QStringLiteral("0")));
    }

    std::unique_ptr<testdb::Scratch> copy;
    bool pristine = false;  // the copy is as it was made
    bool tillSet = false;
    Forms walkedForms = Forms::All;
};

TEST_P(RefusedRecordWritesTest, EachWriteOfSavingAStoredDocumentAgainRefusedAsADeadlockEndsAsARunNobodyRefused)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    walkEveryForm(Road::SaveAgain, Forms::Documents);
}

TEST_P(RefusedRecordWritesTest, EachWriteOfSavingAnotherStoredRecordAgainRefusedAsADeadlockEndsAsARunNobodyRefused)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    walkEveryForm(Road::SaveAgain, Forms::Others);
}

TEST_P(RefusedRecordWritesTest, EachWriteOfSavingANewRecordRefusedAsADeadlockEndsAsARunNobodyRefused)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    walkEveryForm(Road::SaveNew);
}

TEST_P(RefusedRecordWritesTest, EachWriteOfADeleteRefusedAsADeadlockEndsAsARunNobodyRefused)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    walkEveryForm(Road::Delete);
}

TEST_P(RefusedRecordWritesTest, EachWriteOfACancelRefusedAsADeadlockEndsAsARunNobodyRefused)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    walkEveryForm(Road::Cancel);
}

INSTANTIATE_TEST_SUITE_P(Engines, RefusedRecordWritesTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
