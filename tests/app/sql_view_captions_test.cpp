// The query window's buttons in English say what they do.

#include <gtest/gtest.h>

#include <QPushButton>

#include "app/db_info_view.h"
#include "framework/core/app_context.h"
#include "support/shipped_texts.h"

namespace {

TEST(SqlViewCaptions, TheExportButtonSaysItWritesCsv)
{
    CAppContext app;
    ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, 1));
    CDBInfoView view;
    const auto* button = view.findChild<QPushButton*>(QString::number(kDbInfoExport));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Export CSV");
}

}  // namespace
