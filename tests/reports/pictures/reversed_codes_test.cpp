// Every report a menu opens refuses a code range whose to comes before its from (document
// numbers, items, customers, cashiers), as it refuses reversed dates: the message names
// the field and the cursor goes to the to edit. Letter case does not reverse a range.

#include <gtest/gtest.h>

#include <QMdiArea>

#include "app/main_frame.h"
#include "app/view_catalog.h"
#include "platform/ui/merge_edit.h"
#include "reports/core/report_frame.h"
#include "support/report_screen_fixture.h"

namespace {

class ReversedCodesTest : public testsupport::ReportScreenTest {};

TEST_P(ReversedCodesTest, EveryReportRefusesAReversedCodeRange)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    CMainFrame frame(views);
    frame.show();
    int checked = 0;
    for (const ViewClassInfo& info : ViewCatalog()) {
        if (info.kind != ViewKind::Report || info.commandId == kNoCommand)
            continue;
        openReport<CMyBaseReportView, CMyBaseReportDialog>(frame, info.commandId, [&](CMyBaseReportDialog& shown) {
            auto* dialog = dynamic_cast<CRepRangeDialog*>(&shown);
            if (!dialog)
                return false;
            dialog->show();
            const QList<ReportRange>& ranges = dialog->Frame().query.ranges;
            for (int range = 0; range < ranges.size(); ++range) {
                // The codes typed in an edit; a drop-down takes only its own entries.
                if (ranges[range].kind != RangeKind::Code ||
                    RangeEditOf(dialog->Frame(), range).kind != RangeEditKind::Link || !dialog->FromEdit(range) ||
                    !dialog->ToEdit(range) || !dialog->FromEdit(range)->isEnabled())
                    continue;
                SCOPED_TRACE(std::string(info.className) + " range " + std::to_string(range));
                ++checked;
                for (int other = 0; other < ranges.size(); ++other)
                    if (other != range && dialog->FromEdit(other) && ranges[other].kind == RangeKind::Code) {
                        dialog->FromEdit(other)->SetData(QString());
                        if (dialog->ToEdit(other))
                            dialog->ToEdit(other)->SetData(QString());
                    }
                messages.clear();
                dialog->FromEdit(range)->SetData(QStringLiteral("zz-900"));
                dialog->ToEdit(range)->SetData(QStringLiteral("AA-100"));
                EXPECT_FALSE(dialog->CheckReportCondition());
                EXPECT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
                EXPECT_TRUE(dialog->ToEdit(range)->isAncestorOf(dialog->focusWidget()) ||
                            dialog->focusWidget() == dialog->ToEdit(range));
                // The same codes in other letter cases run.
                messages.clear();
                dialog->FromEdit(range)->SetData(QStringLiteral("aa-100"));
                dialog->ToEdit(range)->SetData(QStringLiteral("ZZ-900"));
                EXPECT_TRUE(dialog->CheckReportCondition()) << messages.join(" | ").toStdString();
                dialog->FromEdit(range)->SetData(QString());
                dialog->ToEdit(range)->SetData(QString());
            }
            return false;
        });
        frame.workspace()->closeAllSubWindows();
    }
    EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReversedCodesTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
