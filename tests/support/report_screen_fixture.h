#pragma once
// For tests that open a report from its menu command in the main window, on the sample
// company: the workstation with its local configuration database, the scratch database with the sample, the company's settings,
// the shipped texts in one language, user "SA", a fixed clock (14 Dec 2026 10:00) and
// screen, every message recorded; a dialog filler that counts the dialogs it ran, and the
// numbers of the formatted cells and CSV lines. Header only: it needs the application,
// which the support library does not link.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>

#include "app/local_database_fixture.h"
#include "app/main_frame.h"
#include "app/register_all_screens.h"
#include "framework/core/app_context.h"
#include "framework/forms/my_base_report_dialog.h"
#include "framework/forms/my_base_report_view.h"
#include "framework/forms/view_registry.h"
#include "platform/ui/merge_edit.h"
#include "reports/screens/rep_range_dialog.h"
#include "support/sample_company_fixture.h"
#include "support/shipped_texts.h"
#include "support/temp_workstation.h"

namespace testsupport {

class ReportScreenTest : public ::testing::TestWithParam<DbEngine> {
public:
    // The number of a formatted amount cell in hundredths: "1,234.50" 123450, "(2.00)"
    // and "-2.00" -200.
    static qint64 satang(QStringView text)
    {
        QString plain = text.toString().remove(u',');
        const bool bracketed = plain.startsWith(u'(');
        if (bracketed)
            plain.remove(u'(').remove(u')');
        const qint64 value = std::llround(plain.toDouble() * 100);
        return bracketed ? -value : value;
    }

    // The fields of one CSV line (quoted fields may hold commas and doubled quotes).
    static QStringList csvFields(const QString& line)
    {
        QStringList fields;
        QString field;
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = !quoted;
            } else if (c == u',' && !quoted) {
                fields << field;
                field.clear();
            } else {
                field += c;
            }
        }
        return fields << field;
    }

    // The ranges of a range dialog from top to bottom, by their place in its statement.
    static QList<int> RangesTopDown(CRepRangeDialog& dialog)
    {
        dialog.show();
        QApplication::processEvents();
        QList<std::pair<int, int>> rows;
        for (int range = 0; dialog.FromEdit(range); ++range)
            rows.append({dialog.FromEdit(range)->mapTo(&dialog, QPoint()).y(), range});
        std::sort(rows.begin(), rows.end());
        QList<int> order;
        for (const auto& row : rows)
            order << row.second;
        return order;
    }

protected:
    // languageIndex 0 Thai, 1 English.
    explicit ReportScreenTest(int languageIndex = 1) : language_(languageIndex) {}

    // A test's own SetUp calls this first and returns when it failed or skipped
    // (`if (IsSkipped() || HasFatalFailure()) return;`).
    void SetUp() override
    {
        RegisterAllScreens(views);
        // The program opens it before any screen: forms read their field help, reports their
        // print settings and layouts from it.
        ASSERT_TRUE(BuildLocalDatabase(app.LocalDatabase, workstation.filePath(QStringLiteral("data")),
                                       workstation.filePath(QStringLiteral("config"))));
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(app.companyConfig.Load(app.MainDataSource, app.DecimalCount));
        ASSERT_TRUE(LoadShippedTexts(app.texts, language_));
        app.LanguageIndex = language_;
        app.UserCode = QStringLiteral("SA");
        app.ResetUserOptions();  // every option, as the program starts
        ASSERT_TRUE(app.posConfig.Load(app.MainDataSource));
        UiServices().now = [] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); };
        UiServices().screenGeometry = [] { return QRect(0, 0, 1280, 1024); };
        RecordMessages(messages);
    }
    void TearDown() override { StopRecordingAndResetUi(); }

    // The first field of the statement's first row, -1 when it fails or has no row.
    double number(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&app.MainDataSource);
        return rows.Open(sql, values) && !rows.IsEOF() ? rows.value(0).toDouble() : -1;
    }

    // Opens the report of the command and lets it ask for its ranges as on first show;
    // fill sets the dialog's fields, then Start is clicked. A fill that returns bool closes
    // the dialog instead when it answers false. Null when the command opens no View.
    template <class View = CMyBaseReportView, class Dialog = CMyBaseReportDialog, class Fill>
    View* openReport(CMainFrame& frame, int command, Fill fill)
    {
        frame.OnCommand(command);
        QMdiSubWindow* child = frame.workspace()->activeSubWindow();
        auto* view = child ? qobject_cast<View*>(child->widget()) : nullptr;
        if (!view)
            return nullptr;
        setFiller<Dialog>(view, std::move(fill));
        QApplication::processEvents();
        // Offscreen, the dialog leaves no window active: the user's click on the report.
        frame.workspace()->setActiveSubWindow(child);
        return view;
    }

    // The view's next dialogs are run by fill, as openReport does.
    template <class Dialog = CMyBaseReportDialog, class Fill>
    void setFiller(CMyBaseReportView* view, Fill fill)
    {
        view->SetDialogRunner([this, fill](CMyBaseReportDialog& shown) mutable {
            auto& dialog = dynamic_cast<Dialog&>(shown);
            dialog.show();
            ++dialogsRun;
            if constexpr (std::is_same_v<std::invoke_result_t<Fill&, Dialog&>, bool>) {
                if (!fill(dialog)) {
                    dialog.Button(CMyBaseReportDialog::kButtonClose)->click();
                    return dialog.result();
                }
            } else {
                fill(dialog);
            }
            dialog.Button(CMyBaseReportDialog::kButtonStart)->click();
            return dialog.result();
        });
    }

    TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    CViewRegistry views;
    QStringList messages;
    int dialogsRun = 0;

private:
    int language_;
};

}  // namespace testsupport
