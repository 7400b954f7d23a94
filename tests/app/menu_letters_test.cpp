// Every menu of the main window, in Thai and in English, marks each letter once: a letter
// two entries share only moves the highlight, and the next key lands in the wrong place.

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMultiMap>

#include "app/main_frame.h"
#include "framework/core/app_context.h"
#include "framework/forms/view_registry.h"
#include "support/shipped_texts.h"

namespace {

// The entries of one menu that share a marked letter, as "letter: text, text".
QStringList sharedLetters(const QList<QAction*>& actions)
{
    QMultiMap<QString, QString> byLetter;
    for (const QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QString letter = QKeySequence::mnemonic(action->text()).toString().toUpper();
        if (!letter.isEmpty())
            byLetter.insert(letter, action->text());
    }
    QStringList shared;
    for (const QString& letter : byLetter.uniqueKeys())
        if (byLetter.count(letter) > 1)
            shared << letter + QStringLiteral(": ") + QStringList(byLetter.values(letter)).join(QStringLiteral(", "));
    return shared;
}

// Every menu below the bar, the bar first, each with its path.
void collectMenus(const QString& path, const QList<QAction*>& actions, QList<std::pair<QString, QList<QAction*>>>& menus)
{
    menus.append({path, actions});
    for (const QAction* action : actions)
        if (const QMenu* menu = action->menu())
            collectMenus(path + QStringLiteral(" > ") + action->text(), menu->actions(), menus);
}

class MenuLettersTest : public ::testing::TestWithParam<int> {};

TEST_P(MenuLettersTest, NoMenuMarksALetterTwice)
{
    CAppContext app;
    ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, GetParam()));
    app.LanguageIndex = GetParam();
    CViewRegistry views;
    CMainFrame frame(views);
    frame.TranslateMenus(app.texts);
    QList<std::pair<QString, QList<QAction*>>> menus;
    collectMenus(QStringLiteral("menu bar"), frame.menuBar()->actions(), menus);
    ASSERT_GT(menus.size(), 10);
    int marked = 0;
    for (const auto& [path, actions] : menus) {
        for (const QAction* action : actions)
            marked += QKeySequence::mnemonic(action->text()).isEmpty() ? 0 : 1;
        EXPECT_EQ(sharedLetters(actions), QStringList()) << path.toStdString();
    }
    if (GetParam() == 1)
        EXPECT_GT(marked, 100) << "the English menus mark their letters";
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuLettersTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Thai" : "English"; });

}  // namespace
