// The view catalogue: the screens the features register, and the placeholder of a screen
// not built yet, which speaks the user's language and never shows a class name.

#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <memory>

#include "app/main_frame.h"
#include "app/register_all_screens.h"
#include "app/text_database.h"
#include "app/view_catalog.h"
#include "framework/core/app_context.h"
#include "framework/forms/view_registry.h"
#include "platform/db/zoledb.h"

namespace {

TEST(ViewCatalog, EveryRegisteredScreenIsACataloguedClass)
{
    CViewRegistry views;
    RegisterAllScreens(views);
    ASSERT_FALSE(views.ClassNames().isEmpty());
    for (const QString& name : views.ClassNames())
        EXPECT_NE(FindViewClass(name), nullptr) << name.toStdString();
}

// The shipped texts in Thai (0) and English (1).
class PlaceholderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const TextDatabaseBuild built = BuildTextDatabase(m_dir.path());
        ASSERT_EQ(built.error, "");
        ConnectionSpec spec;
        spec.fileOrHost = built.path;
        ASSERT_TRUE(m_textDatabase.Connect(spec));
    }
    void loadLanguage(int languageIndex) { ASSERT_TRUE(app.texts.Load(m_textDatabase, languageIndex)); }

    CAppContext app;
    const CViewRegistry noViews;

private:
    QTemporaryDir m_dir;
    CZDataSource m_textDatabase;
};

TEST_F(PlaceholderTest, IsCaptionedByItsCommandsMenuTextInTheUsersLanguage)
{
    struct Case {
        int language;
        const char* className;
        QString title;  // empty: the not-available text, as no command opens the class
    };
    const Case cases[] = {
        {1, "CTransFrmArCode", "Customers and Members"},
        {0, "CTransFrmArCode", QString::fromUtf8("ลูกค้าและสมาชิก")},
        {1, "CRepSumSaleByMonthTimeView", "Hourly by Month"},
        {1, "CDlgSampleData", "Sample Data"},
        {1, "CRepStkInView", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        loadLanguage(c.language);
        const QString notReady = app.GetText("MSG_VIEW_NOT_READY");
        ASSERT_FALSE(notReady.isEmpty());
        const std::unique_ptr<QWidget> view(CreateView(noViews, *FindViewClass(c.className), {}));
        EXPECT_EQ(view->windowTitle(), c.title.isEmpty() ? notReady : c.title);
        const QLabel* label = view->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), notReady);
    }
}

TEST_F(PlaceholderTest, NeverShowsAClassNameAndTheMainWindowTakesItsCaption)
{
    for (const int language : {0, 1}) {
        loadLanguage(language);
        for (const ViewClassInfo& info : ViewCatalog()) {
            SCOPED_TRACE(info.className);
            const std::unique_ptr<QWidget> view(CreateView(noViews, info, {}));
            const QString title = view->windowTitle();
            EXPECT_FALSE(title.isEmpty());
            EXPECT_FALSE(title.startsWith('*')) << "untranslated " << title.toStdString();
            EXPECT_FALSE(title.contains('&'));
            EXPECT_FALSE(title.contains(info.className));
            EXPECT_FALSE(view->findChild<QLabel*>()->text().contains(info.className));
        }
    }

    CMainFrame frame(noViews);
    QMdiSubWindow* child = frame.OpenViewOnce(*FindViewClass("CTransFrmArCode"));
    EXPECT_EQ(child->windowTitle(), "Customers and Members");
}

}  // namespace
