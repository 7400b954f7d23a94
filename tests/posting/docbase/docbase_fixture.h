#pragma once
// A company on each engine for the accounting-document tests: amounts at 2 decimals, a
// logged-on user, a fixed clock, the GL format "CN" in book "JV", and every message
// recorded instead of shown.

#include <gtest/gtest.h>

#include <QStringList>

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"
#include "support/temp_workstation.h"

namespace docbase_test {

inline const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 30, 15));

class DocbaseTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, db());
        app.companyConfig.AmountPoint = 2;
        app.companyConfig.DefaultTaxRate = 7;
        app.UserCode = QStringLiteral("U1");
        app.ResetUserOptions();
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, keys()));
        insert("KXGLFormat", {{{"Code", "CN"}, {"GLBookCode", "JV"}, {"GLDescription", "Goods return"}}});
        UiServices().now = [] { return kNow; };
        SetMessageRecorder([this](const QString& text) {
            shown << text;
            return true;
        });
    }

    void TearDown() override
    {
        SetMessageRecorder({});
        ResetUiServices();
    }

    // The keys whose texts the tests read; each reads as itself.
    virtual QStringList keys() const
    {
        return {"MSG_CANNOT_CANCEL",
                "MSG_DOC_NO_AUTHORITY",
                "MSG_DOC_MARK_COMPLETE",
                "MSG_DOC_MARK_FAILED",
                "DOC_MARK_NO",
                "DOC_MARK_YES",
                "CANCEL_DOC_WARNING %1",
                "CONFIRM_DOC_WARNING %1",
                "MSG_DOC_CANCEL_NOT_KEPT",
                "CANNOT_DO_TITLE_GL",
                "NO_GL_CODE",
                "ACCOUNT_SUM_NO_BALANCE",
                "MSG_GL_FORMAT_NO_BOOK",
                "TAX_LINES_SALE",
                "TAX_LINES_PURCHASE",
                "TAX_LINES_TOTALS %1 %2",
                "GL_JOURNAL_TOTALS %1 %2",
                "MSG_FIELD_CODE_UNKNOWN %1 %2",
                "DEPART"};
    }

    CZDataSource& db() { return app.MainDataSource; }

    void insert(const QString& table, const QList<QVariantMap>& rows)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(db(), table, rows, &why)) << why.toStdString();
    }

    // The rows of a query as texts, one "a|b|c" per row.
    QStringList rows(const QString& sql, const QVariantList& values = {})
    {
        return testdb::queryRows(db(), sql, values);
    }

    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    QStringList shown;
};

}  // namespace docbase_test
