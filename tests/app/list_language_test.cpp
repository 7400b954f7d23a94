// What the sample company shows in the user's language: the held-bill and member lists'
// titles and column captions come from the texts (Thai or English, never a key), and the
// till shows the cash customer and the items by their English names to a user working in
// English.

#include <gtest/gtest.h>

#include "sample_till_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "platform/core/ui_texts.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/input_list_wnd.h"
#include "pos/core/pos_bill.h"
#include "pos/screens/pos_frm1.h"
#include "support/shipped_texts.h"

namespace {

bool HasThai(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0E00 && c.unicode() <= 0x0E7F; });
}

class ListLanguageTest : public SampleTillTest {
protected:
    void SetUp() override { setUpTill({}, QStringLiteral("D01")); }
    void TearDown() override
    {
        SetUiTextLookup({});
        CExZList::SetChooser({});
        SampleTillTest::TearDown();
    }

    // The program's texts in the language (0 Thai, 1 English), as a log-on loads them.
    void useLanguage(int language)
    {
        ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, language));
        app.LanguageIndex = language;
        SetUiTextLookup([this](const QString& key) { return app.GetText(key); });
    }

    QString value(const QString& sql, const QVariantList& values)
    {
        CZRowset rows(&app.MainDataSource);
        return rows.Open(sql, values) && !rows.IsEOF() ? rows.GetFieldValue(1) : QStringLiteral("<none>");
    }
};

TEST_P(ListLanguageTest, ListsShowTheirTitlesAndCaptionsInTheUsersLanguage)
{
    for (const int language : {1, 0}) {
        useLanguage(language);
        for (const char* key : {"TransHoldBillConfig", "MasterFrmArCodeConfig"}) {
            SCOPED_TRACE(std::string(key) + (language ? " English" : " Thai"));
            QStringList seen;
            CExZList::SetChooser([&seen](const CExZList& list) {
                seen << list.windowTitle();
                for (int column = 0; !list.ColumnCaption(column).isEmpty(); ++column)
                    seen << list.ColumnCaption(column);
                return -1;
            });
            CExZList list;
            CZRowset rows(&app.MainDataSource);
            list.Browse2(&rows, QString::fromLatin1(key), QString());
            ASSERT_GT(seen.size(), 3) << list.LastError().toStdString();
            for (const QString& text : seen) {
                EXPECT_FALSE(text.isEmpty());
                EXPECT_FALSE(text.startsWith(QLatin1String("LIST_"))) << text.toStdString();
                EXPECT_EQ(HasThai(text), language == 0) << text.toStdString();
            }
        }
    }
}

// The cash customer and a sold item show their English names to a user working in
// English; the bill keeps the name the company gave the item.
TEST_P(ListLanguageTest, TheTillShowsEnglishNamesInEnglish)
{
    const QString itemEnglish = value("SELECT Name2 FROM KXItem WHERE Code = ?", {"P01001"});
    const QString itemThai = value("SELECT Name1 FROM KXItem WHERE Code = ?", {"P01001"});
    ASSERT_FALSE(itemEnglish.isEmpty());
    ASSERT_NE(itemEnglish, itemThai);
    const QString customer = app.posConfig.DefaultCustCode;
    ASSERT_FALSE(customer.isEmpty());
    const QString english = value("SELECT Name2 FROM KXAr WHERE Code = ?", {customer});
    const QString thai = value("SELECT Name1 FROM KXAr WHERE Code = ?", {customer});
    ASSERT_FALSE(english.isEmpty());
    for (const int language : {1, 0}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        CMainFrame frame(views);
        frame.show();
        ASSERT_TRUE(runSaleCommand(frame)) << messages.join(" | ").toStdString();
        auto* screen = qobject_cast<CPOSFrm1*>(frame.workspace()->activeSubWindow()->widget());
        ASSERT_TRUE(screen);
        auto* info = qobject_cast<QListWidget*>(screen->Control(kPosInfoList));
        ASSERT_TRUE(info);
        ASSERT_GT(info->count(), 0);
        EXPECT_EQ(info->item(0)->text(), language == 1 ? english : thai);
        auto* line = screen->CommandEdit()->findChild<QLineEdit*>();
        ASSERT_TRUE(line);
        line->setFocus();
        QTest::keyClicks(line, "P01001");
        QTest::keyClick(line, Qt::Key_Return);
        ASSERT_EQ(screen->Session().Sale().bill().count(), 1) << messages.join(" | ").toStdString();
        EXPECT_EQ(screen->Grid()->GetData(CPosBillLine::ColName, 0), language == 1 ? itemEnglish : itemThai);
        EXPECT_EQ(screen->Session().Sale().bill().line(0).Name, itemThai);
        // Yes to dropping the bill, no to closing the shift: the screen closes and the shift
        // stays open for the next round.
        SetMessageRecorder([this](const QString& text) { return text == app.GetText("MSG_DROP_BILL"); });
        frame.CloseAllChildren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ListLanguageTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
