#pragma once
// Till bills for the cancelling dialog on each engine, on a workstation of its own whose
// LPT1 is a file and COM2 a pseudo-terminal; every message is recorded, every question
// answered as the test says (yes unless told otherwise).
//
//   B001  20/11/2026, three lines over items I1 and I2, paid with a return coupon RC1, a
//         general coupon GC1, a card and a money row
//   B002  posted to the ledger (IsPostGL 1)
//   B003  already cancelled
//   B004  turned into a full tax invoice (PosStatus 2)
//   B005  a goods return stands against one of its lines (the stock job has not run: its
//         CnQty is still Qty); B008 had one too, cancelled
//   B006  confirmed, B007 a credit note: typed they load, the list leaves them out
//   B008  another sale paid with coupons RC2 and GC1, whose rows must stay

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"
#include "support/pty_pair.h"
#include "support/temp_workstation.h"

// The question every cancellation asks first.
inline const QString kConfirm = QStringLiteral("MESS_CONFIRM_CANCEL");

class CancelAbbTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, db());
        app.companyConfig.LogBookUse = 1;
        app.companyConfig.YearType = 1;
        app.UserCode = QStringLiteral("SA");
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"38000", "MESS_ERROR_NOT_FIND_ITEMCODE", "MESS_NOT_CANCEL_ISPOST",
                        "WARING_CANNOT_CANCEL_INVOICE", "MESS_CONFIRM_CANCEL", "MESS_ERROR_NOTPRINTER",
                        "MESS_PRINTER_ERROR", "MESS_PRINTER_NOT_WORK", "MESS_CANCEL_ABB_FAILED %1 %2"}));
        const QDate day(2026, 11, 20);
        for (const char* number : {"B001", "B002", "B003", "B004", "B005", "B006", "B007", "B008"})
            addBill(number, day);
        update("UPDATE KXArInvoice SET IsPostGL = 1 WHERE DocNo = 'B002'");
        update("UPDATE KXArInvoice SET IsCancel = 1 WHERE DocNo = 'B003'");
        update("UPDATE KXArInvoice SET PosStatus = 2 WHERE DocNo = 'B004'");
        update("UPDATE KXArInvoice SET IsConfirm = 1 WHERE DocNo = 'B006'");
        update("UPDATE KXArInvoice SET IsCreditnote = 1 WHERE DocNo = 'B007'");
        QString why;
        // The rows the goods-return save writes for a note taking one of a bill's first line
        // back (this layer cannot call the save itself).
        const auto returnNote = [&](const char* note, const char* bill, int cancelled) {
            return testdb::insertRows(db(), "KXCreditNote",
                                      {{{"DocNo", note},
                                        {"DocDate", day},
                                        {"PosDocNo", bill},
                                        {"IsPos", 1},
                                        {"ReturnMoney", 1},
                                        {"IsCancel", cancelled}}},
                                      &why) &&
                   testdb::insertRows(db(), "KXCreditNoteSub",
                                      {{{"DocNo", note},
                                        {"DocDate", day},
                                        {"InvoiceNo", bill},
                                        {"RefLineNumber", 0},
                                        {"ItemCode", "I1"},
                                        {"DiscQty", 1},
                                        {"IsPos", 1},
                                        {"TransState", 0},
                                        {"IsCancel", cancelled}}},
                                      &why);
        };
        ASSERT_TRUE(returnNote("CN05", "B005", 0) && returnNote("CN08", "B008", 1)) << why.toStdString();
        ASSERT_TRUE(testdb::insertRows(db(), "KXCoupon",
                                       {{{"Code", "RC1"}, {"CouponType", 0}, {"CouponStatus", 1}},
                                        {{"Code", "RC2"}, {"CouponType", 0}, {"CouponStatus", 1}},
                                        {{"Code", "GC1"}, {"CouponType", 1}, {"CouponStatus", 1}}},
                                       &why))
            << why.toStdString();
        ASSERT_TRUE(testdb::insertRows(db(), "KXCouponReceive",
                                       {{{"DocNo", "B001"}, {"CouponCode", "RC1"}, {"CouponType", 0}},
                                        {{"DocNo", "B001"}, {"CouponCode", "GC1"}, {"CouponType", 1}},
                                        {{"DocNo", "B008"}, {"CouponCode", "RC2"}, {"CouponType", 0}},
                                        {{"DocNo", "B008"}, {"CouponCode", "GC1"}, {"CouponType", 1}}},
                                       &why))
            << why.toStdString();
        for (const char* number : {"B001", "B008"}) {
            ASSERT_TRUE(testdb::insertRows(db(), "KXCreditCard", {{{"DocNo", number}, {"PosDocNo", number}}}, &why))
                << why.toStdString();
            ASSERT_TRUE(testdb::insertRows(db(), "KXRECMONEY", {{{"DocNo", number}, {"DocDate", day}}}, &why))
                << why.toStdString();
        }
        ASSERT_TRUE(testdb::insertRows(db(), "KXSysTRFormat",
                                       {{{"TransKey", "TransFrmPosConfig"},
                                         {"MainTable", "KXArInvoice"},
                                         {"JoinTable", "KXArInvoice"},
                                         {"FilterBy", "PosStatus > 0"},
                                         {"SortBy", "DocNo"}}},
                                       &why))
            << why.toStdString();
        ASSERT_TRUE(testdb::insertRows(db(), "KXSysTRFind",
                                       {{{"TransKey", "TransFrmPosConfig"},
                                         {"FieldName", "DocNo"},
                                         {"ColText", "DocNo"},
                                         {"ColWidth", 120},
                                         {"LineNumber", 0}},
                                        {{"TransKey", "TransFrmPosConfig"},
                                         {"FieldName", "NetDebtAmount"},
                                         {"ColText", "NetDebtAmount"},
                                         {"ColWidth", 100},
                                         {"LineNumber", 1}}},
                                       &why))
            << why.toStdString();
        SetMessageRecorder([this](const QString& text) {
            shown << text;
            return answerYes;
        });
        ASSERT_TRUE(pty.isOpen());
        QFile lpt(lptFile());
        ASSERT_TRUE(lpt.open(QIODevice::WriteOnly));
        setPort("LPT1", lptFile());
        setPort("COM2", pty.path());
        setPort("LPT3", workstation.filePath(QStringLiteral("no such folder/lpt3")));
    }

    void TearDown() override
    {
        SetMessageRecorder({});
        ResetUiServices();
    }

    CZDataSource& db() { return app.MainDataSource; }

    // A bill of PosStatus 1 with lines of items I1, I2, I1; Qty and CnQty 2 each.
    void addBill(const QString& number, const QDate& day)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(db(), "KXArInvoice",
                                       {{{"DocNo", number},
                                         {"DocDate", day},
                                         {"PosStatus", 1},
                                         {"ArCode", "C01"},
                                         {"CashierCode", "K01"},
                                         {"SaleCode", "S01"},
                                         {"NetDebtAmount", 150.5},
                                         {"ChangeAmount", 49.5}}},
                                       &why))
            << why.toStdString();
        QList<QVariantMap> lines;
        int lineNumber = 0;
        for (const char* item : {"I1", "I2", "I1"})
            lines << QVariantMap{{"DocNo", number}, {"DocDate", day}, {"ItemCode", item},          {"Qty", 2},
                                 {"CnQty", 2},      {"PosStatus", 1}, {"LineNumber", lineNumber++}};
        ASSERT_TRUE(testdb::insertRows(db(), "KXArInvoiceSub", lines, &why)) << why.toStdString();
    }

    void update(const char* sql) { ASSERT_GE(db().Execute(QString::fromLatin1(sql)), 1) << sql; }

    QStringList rows(const QString& sql, const QVariantList& values = {})
    {
        return testdb::queryRows(db(), sql, values);
    }

    // Every row a cancellation touches, to show that nothing changed.
    QStringList state()
    {
        QStringList all;
        for (const char* sql :
             {"SELECT DocNo, IsCancel FROM KXArInvoice ORDER BY DocNo",
              "SELECT DocNo, LineNumber, IsCancel FROM KXArInvoiceSub ORDER BY DocNo, LineNumber",
              "SELECT Code, CouponStatus FROM KXCoupon ORDER BY Code",
              "SELECT DocNo, CouponCode FROM KXCouponReceive ORDER BY DocNo, CouponCode",
              "SELECT DocNo FROM KXCreditCard ORDER BY DocNo", "SELECT DocNo FROM KXRECMONEY ORDER BY DocNo",
              "SELECT COUNT(*) FROM ProcessStock", "SELECT COUNT(*) FROM KXUserLogBook"})
            all << rows(QString::fromLatin1(sql));
        return all;
    }

    static void setPort(const char* name, const QString& path)
    {
        ASSERT_TRUE(XSetRegistryKey(QString::fromLatin1(name), kRegSettingsKey, path));
    }

    QString lptFile() const { return workstation.filePath(QStringLiteral("lpt1")); }
    // What the LPT1 file holds (empty when nothing was written).
    QByteArray lptBytes() const
    {
        QFile file(lptFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The till prints cancellation slips on the port.
    void printSlipsOn(const QString& prnPort, const QString& printerName = QString())
    {
        app.posConfig.SlipType = 1;
        app.posConfig.PrnPort = prnPort;
        app.posConfig.PrinterName = printerName;
    }

    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    PtyPair pty;
    QStringList shown;
    bool answerYes = true;
};

#define INSTANTIATE_CANCEL_ABB_TEST(suite)                                           \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::ValuesIn(testdb::engines()), \
                             [](const auto& info) { return testdb::engineName(info.param); })
