// The user's desktop: icons loaded from and written to the local configuration database,
// dragged, arranged, made, edited, deleted and opened through the painted window on an
// offscreen workspace, and the two dialogs that make an icon.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolTip>

#include "app/dlg_create_shortcut.h"
#include "app/dlg_select_command.h"
#include "app/local_config_db.h"
#include "app/login.h"
#include "app/user_desktop_wnd.h"
#include "framework/core/app_context.h"
#include "framework/core/user_desktop.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "support/key_texts.h"

namespace {

// Drives a painted desktop window the way a user does and checks that its icons and the
// UserDesktop rows agree. Each fixture test starts with a new local database in a temporary
// folder, a context whose user is bob, and the window on a 1000x800 QMdiArea. Rows written
// straight to the table show only after ReloadDesktop; mouse and key events then go to the area's
// viewport. Messages, opened files and commands land in lists, while m_answer, m_shellWorks and
// m_runDialog decide what the window gets back. The DesktopLayout tests check the placing and
// naming functions without the fixture.
class DesktopFixture : public ::testing::Test {
protected:
    // The order matters: the database lives in the context, and the table must exist before the
    // window loads its icons from it. A failed ASSERT here keeps the test body from running, but
    // TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The returned m_answer is the reply to a yes/no question. The lambda holds this, so
        // TearDown has to take it out again.
        SetMessageRecorder([this](const QString& text) {
            m_messages << text;
            return m_answer;
        });
        UiServices().openShell = [this](const QString& target) {
            m_opened << target;
            return m_shellWorks;
        };
        m_app = std::make_unique<CAppContext>();
        // Each key becomes its own text, so the tests compare messages with keys instead of
        // wording; a %1 in the key lets the argument show up behind it.
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            m_app->texts,
            {"DESKTOP_DB_ERROR %1", "DESKTOP_ROW_GONE", "CANNOT_OPEN_THISFILE_PLEASECHECK", "SELECT_COMMAND",
             "YOU_WANT_CANCEL_FILE", "YES_NO", "LOAD_MENU_PERCENT %1", "DESKTOP_USER_ID_NAME %1 %2"}));
        m_app->UserCode = QStringLiteral("bob");
        const QString configFolder = m_dir.filePath("config");
        QString why;
        ASSERT_TRUE(OpenLocalDatabase(local(), m_dir.filePath("data"), &why)) << why.toStdString();
        ASSERT_TRUE(InstallUpgradeScript(configFolder, &why)) << why.toStdString();
        // Whatever the check finds is accepted except a failed upgrade. The script has to be
        // installed first, as the check is handed its path.
        ASSERT_NE(CheckLocalSchema(local(), UpgradeScriptPath(configFolder)), SchemaCheckResult::UpgradeFailed);

        m_area = std::make_unique<QMdiArea>();
        m_area->resize(1000, 800);
        m_area->show();
        QCoreApplication::processEvents();
        m_desktop = new CUserDesktopWnd(m_area.get(), [this](int id) { m_commands << id; });
        // Looks up m_runDialog at each call, so a test can swap the dialog's behaviour at any time
        // without setting the runner again.
        m_desktop->SetDialogRunner([this](QDialog& dialog) { return m_runDialog(dialog); });
        m_desktop->ReloadDesktop();  // as after a log-on
    }

    // The window's area goes first, while the context with its database and the recorders are
    // still there. The recorders go last because they point into this fixture. The temporary
    // folder is a member and outlives all of it.
    void TearDown() override
    {
        m_area.reset();
        m_app.reset();
        ResetUiServices();
        SetMessageRecorder({});
    }

    CZDataSource& local() { return m_app->LocalDatabase; }

    // Caption and description are derived from the name, "Caption Icon0" and "About Icon0", and
    // the shell command is a single blank. The ASSERT leaves only this helper: after a failed
    // insert the test goes on with its next line.
    void addRow(const QString& name, const QString& rect, int command = 101, const QString& iconFile = {},
                const QString& user = QStringLiteral("bob"))
    {
        ASSERT_EQ(local().Execute("INSERT INTO UserDesktop (MyCommand, ShortcutName, UserCode, ShortText, ShellCommand,"
                                  " Description, IconFile, ObRect) VALUES (?, ?, ?, ?, ' ', ?, ?, ?)",
                                  {command, name, user, "Caption " + name, "About " + name, iconFile, rect}),
                  1)
            << local().lastError().toStdString();
    }

    // Reads the row rather than the window's list, so a test can tell a move that was written from
    // one that is only shown. It looks at bob's rows only.
    QString storedRect(const QString& name)
    {
        CZRowset rows(&local());
        EXPECT_TRUE(rows.Open("SELECT ObRect FROM UserDesktop WHERE UserCode = 'bob' AND ShortcutName = ?", {name}));
        return rows.GetFieldValue(1);
    }

    // The names are sorted as text, not by number: Icon10 would come before Icon2. The order of
    // insertion plays no part.
    QStringList storedNames()
    {
        QStringList names;
        CZRowset rows(&local());
        EXPECT_TRUE(rows.Open("SELECT ShortcutName FROM UserDesktop WHERE UserCode = 'bob' ORDER BY ShortcutName"));
        // Open already stands on the first row, so the fetch comes after each read; fetching first
        // would skip a name.
        for (; !rows.IsEOF(); rows.FetchRow())
            names << rows.GetFieldValue(1);
        return names;
    }

    // Every later UPDATE (or INSERT, or DELETE) of the table fails from now on.
    void refuse(const char* statement)
    {
        // The trigger is named after its statement, such as refuse_UPDATE, so that a test can drop
        // it by that name. It stays until dropped, and refusing the same statement twice would
        // fail because the name is taken.
        ASSERT_GE(local().Execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON UserDesktop"
                                                 " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                      .arg(QLatin1String(statement))),
                  0);
    }

    // Builds the event as Qt reports it: a move names no button but has one held, a release names
    // its button and has none held. sendEvent delivers at once, so the effect can be checked on
    // the next line.
    void mouse(QEvent::Type type, const QPoint& point, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, point, m_area->viewport()->mapToGlobal(point),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(m_area->viewport(), &event);
    }

    void click(const QPoint& point)
    {
        mouse(QEvent::MouseButtonPress, point);
        mouse(QEvent::MouseButtonRelease, point);
    }

    // Goes by way of the midpoint, so the window sees a movement in progress before the end: from
    // (420,310) to (620,410) it passes (520,360). The release is at the last move's point.
    void drag(const QPoint& from, const QPoint& to)
    {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, (from + to) / 2);
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    }

    // Sends the press alone, straight to the viewport, so keyboard focus does not matter.
    void key(int code)
    {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(m_area->viewport(), &event);
    }

    // This is the window's own list, not a copy. A test that compares with an earlier state must
    // copy the item first.
    const QList<CShortcutItem>& icons() const { return m_desktop->desktop().icons(); }

    // The create-shortcut dialog filled as a user would, then OK pressed.
    std::function<int(QDialog&)> fillAndOk(const QString& name, const QString& shell, int command = -1,
                                           const QString& description = {})
    {
        // Captures by value because the dialog is run later, when the arguments of fillAndOk are
        // gone.
        return [=](QDialog& dialog) {
            auto& create = dynamic_cast<CDlgCreateShortcut&>(dialog);
            // The dialog is never executed here, so its controls are prepared by hand before they
            // are filled.
            create.OnInitDialog();
            qobject_cast<QLineEdit*>(create.Control(kShortcutName))->setText(name);
            if (!shell.isEmpty()) {
                // Ticking the box comes first, since the shell command's edit is disabled until
                // then.
                qobject_cast<QCheckBox*>(create.Control(kShortcutIsShell))->click();
                qobject_cast<QLineEdit*>(create.Control(kShortcutShellCommand))->setText(shell);
            }
            // Sets the command directly, in place of the command dialog. The value -1 means no
            // command, so a caller must pass either a shell command or a real id; with neither, OK
            // is refused.
            create.m_CommandId = command;
            create.m_Description = description;
            if (!description.isEmpty())
                create.findChild<QPlainTextEdit*>(QString::number(kShortcutDescription))->setPlainText(description);
            create.OnOK();
            return create.result();
        };
    }

    // Declared first and so destroyed last, after the context that has its database open in this
    // folder.
    QTemporaryDir m_dir;
    std::unique_ptr<CAppContext> m_app;
    std::unique_ptr<QMdiArea> m_area;
    // Not owned here, and not to be used once m_area has been reset.
    CUserDesktopWnd* m_desktop = nullptr;
    // A dialog that the test did not prepare for counts as cancelled.
    std::function<int(QDialog&)> m_runDialog = [](QDialog&) { return int(QDialog::Rejected); };
    QStringList m_messages;
    QStringList m_opened;
    QList<int> m_commands;
    bool m_answer = true;
    // What openShell reports back; false makes opening a file fail.
    bool m_shellWorks = true;
};

TEST(DesktopLayout, ElevenIconsFillFiveThenSixPerColumn)
{
    const QRect client(0, 0, 1000, 800);
    const QList<QRect> places = ArrangedRects(11, client);
    ASSERT_EQ(places.size(), 11);
    for (int i = 0; i < 11; ++i) {
        const bool first = i < 5;
        // The columns are 102 apart and the rows 75. Icon 4 ends the first column at (250,400),
        // icon 5 starts the second at (352,100) and icon 10 ends it at (352,475).
        const QPoint expected(first ? 250 : 352, 100 + 75 * (first ? i : i - 5));
        EXPECT_EQ(places.at(i), QRect(expected, QSize(100, 65))) << i;
    }
    // The stored text is left, top, left plus width, top plus height: 352+100 gives 452 and 100+65
    // gives 165. QRect::right() would be 451, one less, so the text must not be built from right()
    // and bottom().
    EXPECT_EQ(ObRectText(places.at(5)), "352,100,452,165");
    EXPECT_EQ(RectOfObRect("352,100,452,165"), places.at(5));
}

TEST(DesktopLayout, DropsOnThePanelOrTheTopBandAreRefused)
{
    // The first two drops miss by one pixel, 249 against 250 across and 99 against 100 down; the
    // third is exactly on the corner and is accepted.
    const QRect client(0, 0, 1000, 800);
    const struct {
        QPoint drop;
        bool accepted;
    } cases[] = {{{249, 300}, false}, {{400, 99}, false}, {{250, 100}, true}, {{600, 500}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsDropAccepted(c.drop, client), c.accepted) << c.drop.x() << "," << c.drop.y();
}

TEST(DesktopLayout, NewNamesSkipEveryNameInUse)
{
    EXPECT_EQ(NextShortcutName({}, 0), "Icon0");
    // Icon0 is free here, yet with 2 as the second argument the result is Icon3: lower numbers are
    // not filled up.
    EXPECT_EQ(NextShortcutName({"Icon1", "Icon2"}, 2), "Icon3");
    EXPECT_EQ(NextShortcutName({"Icon0", "Icon2"}, 1), "Icon1");
}

TEST_F(DesktopFixture, ArrangeWritesEveryRowAndAFailureMovesNone)
{
    // Every icon gets its own place, 5 pixels further on each time, and none of them is an
    // arranged one, so an icon that was not moved is noticed.
    for (int i = 0; i < 11; ++i)
        addRow(QStringLiteral("Icon%1").arg(i), QStringLiteral("%1,500,%2,565").arg(300 + 5 * i).arg(400 + 5 * i));
    m_desktop->ReloadDesktop();
    ASSERT_EQ(icons().size(), 11);

    refuse("UPDATE");
    m_desktop->ArrangeIcons();
    EXPECT_EQ(icons().at(0).rect, RectOfObRect("300,500,400,565"));
    EXPECT_EQ(storedRect("Icon0"), "300,500,400,565");
    // One message for the whole arrangement, not one for each of the eleven rows.
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.at(0).startsWith("DESKTOP_DB_ERROR")) << m_messages.at(0).toStdString();

    ASSERT_GE(local().Execute("DROP TRIGGER refuse_UPDATE"), 0);
    m_desktop->ArrangeIcons();
    // Reloading makes the comparison below test the stored places, not those the window still had
    // in memory.
    m_desktop->ReloadDesktop();
    const QList<QRect> places = ArrangedRects(11, m_area->viewport()->rect());
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(icons().at(i).rect, places.at(i)) << i;
    // The eleventh icon is the sixth of the second column: its top is 100+75*5=475 and its bottom
    // 475+65=540.
    EXPECT_EQ(storedRect("Icon10"), "352,475,452,540");
}

TEST_F(DesktopFixture, DragRefusedOnPanelOrTopBandAndAcceptedElsewhere)
{
    addRow("Icon0", "400,300,500,365");
    m_desktop->ReloadDesktop();
    const QPoint grip(420, 310);  // 20 right of and 10 below the icon's corner
    // The cases share one icon and depend on their order. The refused drops leave it under the
    // grip; the accepted one moves it by 200 and 100, from 400,300 to 600,400, and so has to come
    // last.
    const struct {
        QPoint drop;
        QString stored;
    } cases[] = {
        {{200, 400}, "400,300,500,365"},  // on the panel
        {{600, 60}, "400,300,500,365"},   // in the top band
        {{620, 410}, "600,400,700,465"},  // accepted: moved by the drag's distance
    };
    for (const auto& c : cases) {
        drag(grip, c.drop);
        EXPECT_EQ(storedRect("Icon0"), c.stored) << c.drop.x();
        EXPECT_EQ(ObRectText(icons().at(0).rect), c.stored) << c.drop.x();
    }
    EXPECT_TRUE(m_commands.isEmpty());  // a drag opens nothing

    // A drop whose row cannot be written puts the icon back.
    refuse("UPDATE");
    // Grips the icon at its new place, again 20 and 10 from the corner. The target itself would be
    // accepted, so only the refused write can send the icon back.
    drag(QPoint(620, 410), QPoint(820, 610));
    EXPECT_EQ(ObRectText(icons().at(0).rect), "600,400,700,465");
    // The list was not emptied before, so this also shows that the two refused drops gave no
    // message.
    EXPECT_EQ(m_messages.size(), 1);
}

TEST_F(DesktopFixture, ClicksAndKeysOpenTheIconsCommandOrFile)
{
    addRow("Icon0", "300,100,400,165", 32771);
    addRow("Icon1", "300,200,400,265", -1);
    // The doubled apostrophe is SQL for a single one. The two blanks at the end are stored but
    // must be gone from the path that is opened.
    ASSERT_GE(local().Execute("UPDATE UserDesktop SET ShellCommand = '/opt/tools/stock''s list.ods  '"
                              " WHERE ShortcutName = 'Icon1'"),
              0);
    m_desktop->ReloadDesktop();

    click(QPoint(310, 110));
    EXPECT_EQ(m_commands, QList<int>{32771});
    // A double click opens once: the second click of the pair does not open again.
    mouse(QEvent::MouseButtonPress, QPoint(310, 210));
    mouse(QEvent::MouseButtonRelease, QPoint(310, 210));
    mouse(QEvent::MouseButtonDblClick, QPoint(310, 210));
    mouse(QEvent::MouseButtonRelease, QPoint(310, 210));
    EXPECT_EQ(m_opened, QStringList{"/opt/tools/stock's list.ods"});

    m_shellWorks = false;
    // Return opens the icon chosen by the clicks above, Icon1; as the shell now reports failure,
    // the user is told.
    key(Qt::Key_Return);
    EXPECT_EQ(m_messages, QStringList{"CANNOT_OPEN_THISFILE_PLEASECHECK"});

    click(QPoint(900, 700));  // the empty desktop: nothing chosen, nothing opened
    EXPECT_EQ(m_desktop->selectedIcon(), -1);
    key(Qt::Key_Delete);
    EXPECT_EQ(icons().size(), 2);
    EXPECT_EQ(m_commands.size(), 1);
}

TEST_F(DesktopFixture, NewIconAfterADeletionTakesAFreeNameAtTheRightClick)
{
    // Collects the entries of every menu shown, as id and enabled flag; the first three belong to
    // the first right click.
    QStringList offered;
    m_desktop->SetMenuRunner([&offered](QMenu& menu, const QPoint&) {
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator())
                offered << QStringLiteral("%1:%2").arg(action->data().toInt()).arg(action->isEnabled());
            if (action->data().toInt() == kDesktopNewShortcut)
                chosen = action;
        }
        return chosen;
    });
    for (int i = 0; i < 3; ++i) {
        m_runDialog = fillAndOk(QStringLiteral("Till %1").arg(i), {}, 32771);
        // The clicks are 120 apart and an icon is 100 wide, so each one falls on empty desktop
        // beside the icon made before it.
        const QPoint at(300 + 120 * i, 150);
        mouse(QEvent::MouseButtonPress, at, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::RightButton);
    }
    EXPECT_EQ(offered.first(3), (QStringList{"1127:0", "1125:1", "1128:0"}));
    ASSERT_EQ(icons().size(), 3);
    EXPECT_EQ(icons().at(2).rect, QRect(540, 150, 100, 65));
    EXPECT_EQ(storedNames(), (QStringList{"Icon0", "Icon1", "Icon2"}));

    click(QPoint(310, 160));  // chooses (and opens) the first icon
    key(Qt::Key_Delete);
    EXPECT_EQ(storedNames(), (QStringList{"Icon1", "Icon2"}));
    // Two icons are left, Icon1 and Icon2. The new one becomes Icon3, although Icon0 is free
    // again, and no name is used twice.
    m_desktop->NewShortcut();
    EXPECT_EQ(storedNames(), (QStringList{"Icon1", "Icon2", "Icon3"}));
    EXPECT_EQ(icons().last().name, "Icon3");
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

TEST_F(DesktopFixture, RowsThatCannotBeWrittenLeaveTheIconsAsTheyWere)
{
    addRow("Icon0", "300,100,400,165");
    m_desktop->ReloadDesktop();
    // Chooses the icon that the edit and the deletion below act on.
    click(QPoint(310, 110));
    // A copy on purpose: a reference into icons() would change along with the icon and the
    // comparison would prove nothing.
    const CShortcutItem before = icons().at(0);

    refuse("UPDATE");
    m_runDialog = fillAndOk("Renamed", {}, 40000);
    m_desktop->EditShortcut();
    EXPECT_EQ(icons().at(0).caption, before.caption);
    EXPECT_EQ(icons().at(0).command, before.command);

    refuse("DELETE");
    m_desktop->DeleteShortcut();
    EXPECT_EQ(icons().size(), 1);

    refuse("INSERT");
    m_runDialog = fillAndOk("New", {}, 40000);
    m_desktop->NewShortcut();
    EXPECT_EQ(icons().size(), 1);
    // One message each for the refused edit, deletion and insertion.
    EXPECT_EQ(m_messages.size(), 3);

    // A row deleted meanwhile: the edit is refused instead of showing what is not stored.
    ASSERT_GE(local().Execute("DROP TRIGGER refuse_UPDATE"), 0);
    ASSERT_GE(local().Execute("DROP TRIGGER refuse_DELETE"), 0);
    ASSERT_GE(local().Execute("DELETE FROM UserDesktop"), 0);
    m_desktop->EditShortcut();
    EXPECT_EQ(icons().at(0).caption, before.caption);
    EXPECT_EQ(m_messages.last(), "DESKTOP_ROW_GONE");
}

TEST_F(DesktopFixture, ApostrophesRoundTripAndTheRowKeepsItsStoredForms)
{
    // Apostrophes and quotes go through caption, path and description; the three blanks after the
    // path are not there any more when it is loaded.
    m_runDialog = fillAndOk("Bob's till", "/home/o'neil/it's here.sh   ", -1, "Tom's \"best\" shortcut");
    m_desktop->NewShortcut();
    m_runDialog = fillAndOk("No description", {}, 32771);
    m_desktop->NewShortcut();
    ASSERT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();

    m_desktop->ReloadDesktop();
    ASSERT_EQ(icons().size(), 2);
    EXPECT_EQ(icons().at(0).caption, "Bob's till");
    EXPECT_EQ(icons().at(0).shellCommand, "/home/o'neil/it's here.sh");
    EXPECT_EQ(icons().at(0).description, "Tom's \"best\" shortcut");
    EXPECT_EQ(icons().at(1).description, "No description");  // the caption stands in
    // An icon without a shell command has a single blank there, not an empty text.
    EXPECT_EQ(icons().at(1).shellCommand, " ");
    EXPECT_EQ(icons().at(1).command, 32771);

    // Edited: the dialog starts from the icon and keeps the apostrophes.
    mouse(QEvent::MouseButtonPress, icons().at(0).rect.center(), Qt::RightButton);
    QString shownName;
    m_runDialog = [&shownName](QDialog& dialog) {
        auto& create = dynamic_cast<CDlgCreateShortcut&>(dialog);
        create.OnInitDialog();
        shownName = qobject_cast<QLineEdit*>(create.Control(kShortcutName))->text();
        qobject_cast<QLineEdit*>(create.Control(kShortcutName))->setText("Bob's other till");
        create.OnOK();
        return create.result();
    };
    m_desktop->EditShortcut();
    EXPECT_EQ(shownName, "Bob's till");
    m_desktop->ReloadDesktop();
    EXPECT_EQ(icons().at(0).caption, "Bob's other till");
    // The dialog function changed only the name, so the path must have come from the icon and been
    // written back whole.
    EXPECT_EQ(icons().at(0).shellCommand, "/home/o'neil/it's here.sh");
}

TEST_F(DesktopFixture, AMissingIconFileLoadsTheDefaultIcon)
{
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString kept = m_dir.filePath("till.png");
    ASSERT_TRUE(picture.save(kept));
    addRow("Icon0", "300,100,400,165", 101, kept);
    addRow("Icon1", "300,200,400,265", 101, m_dir.filePath("gone.ico"));
    addRow("Icon2", "300,300,400,365", 101, {}, "alice");  // another user's icon
    m_desktop->ReloadDesktop();

    ASSERT_EQ(icons().size(), 2);
    EXPECT_EQ(icons().at(0).iconFile, kept);
    // A path whose file does not exist is emptied on loading, and an empty path gives the default
    // picture.
    EXPECT_EQ(icons().at(1).iconFile, "");
    // QImage's comparison takes the format into account, so both sides are converted to the same
    // one. The null check matters too: two null images would be equal and the test would pass
    // without a picture.
    const QImage fallback = QImage(":/desktop/10905.png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(fallback.isNull());
    EXPECT_EQ(ShortcutIconPixmap(icons().at(1).iconFile).toImage().convertToFormat(QImage::Format_ARGB32), fallback);
    EXPECT_EQ(ShortcutIconPixmap(kept).toImage().pixelColor(16, 16), QColor(Qt::red));
    EXPECT_FALSE(m_area->viewport()->grab().isNull());  // paints with both icons and the panel
}

// On an 800x600 screen the workspace is short: the panel's sections still stand one below
// the other, the build text shows whole and the description keeps two lines.
TEST_F(DesktopFixture, PanelSectionsDoNotOverlapOnAShortWorkspace)
{
    m_app->BuildLabel = BuildLabelOf(QDateTime(QDate(2026, 12, 16), QTime(22, 5)));
    const QFontMetrics metrics(QToolTip::font());
    for (const int height : {522, 500, 800}) {
        SCOPED_TRACE(height);
        m_area->resize(534, height);
        QCoreApplication::processEvents();
        // The heights below are measured against the viewport, so the area must not lose any of
        // its height to a frame or scroll bar.
        ASSERT_EQ(m_area->viewport()->height(), height);
        const DesktopPanelLayout layout = m_desktop->PanelLayout();
        const DesktopPanelSection sections[] = {layout.company, layout.user, layout.build, layout.description};
        // Starts at 1 because each section is compared with the one above it: its heading begins
        // below that one's text, and its own text below its heading.
        for (size_t i = 1; i < std::size(sections); ++i) {
            EXPECT_GT(sections[i].heading.top(), sections[i - 1].text.bottom()) << " section " << i;
            EXPECT_GT(sections[i].text.top(), sections[i].heading.bottom()) << " section " << i;
        }
        EXPECT_LE(layout.description.text.bottom(), height);
        EXPECT_GE(layout.description.text.height(), 2 * metrics.lineSpacing());
        const QRect build = layout.build.text;
        // boundingRect gives the space the wrapped text needs, which may be larger than the
        // rectangle passed in; contains fails if any of it would be cut off.
        EXPECT_TRUE(build.contains(metrics.boundingRect(build, Qt::TextWordWrap, CUserDesktopWnd::BuildText())))
            << CUserDesktopWnd::BuildText().toStdString();
        EXPECT_FALSE(m_area->viewport()->grab().isNull());  // paints by the same layout
    }
}

TEST_F(DesktopFixture, CreateShortcutNeedsACommandOrAShellCommand)
{
    CDlgCreateShortcut dialog;
    int commandDialogs = 0;
    int pickedCommand = -1;
    // Stands in for the command dialog. pickedCommand is captured by reference, so changing it
    // later changes what the next click brings back.
    dialog.SetDialogRunner([&](QDialog& inner) {
        ++commandDialogs;
        dynamic_cast<CDlgSelectCommand&>(inner).m_CommandId = pickedCommand;
        return int(QDialog::Accepted);
    });
    dialog.OnInitDialog();
    auto* programBox = qobject_cast<QCheckBox*>(dialog.Control(kShortcutIsProgram));
    auto* shellBox = qobject_cast<QCheckBox*>(dialog.Control(kShortcutIsShell));
    auto* shellEdit = qobject_cast<QLineEdit*>(dialog.Control(kShortcutShellCommand));
    EXPECT_TRUE(programBox->isChecked());
    EXPECT_FALSE(shellEdit->isEnabled());
    EXPECT_FALSE(dialog.Control(kShortcutBrowseShell)->isEnabled());
    EXPECT_TRUE(dialog.Control(kShortcutSelectCommand)->isEnabled());

    // OK on the command dialog without a double click gives -1: still no command.
    qobject_cast<QPushButton*>(dialog.Control(kShortcutSelectCommand))->click();
    qobject_cast<QPushButton*>(dialog.Control(kShortcutOk))->click();
    EXPECT_EQ(commandDialogs, 1);
    EXPECT_EQ(m_messages, QStringList{"SELECT_COMMAND"});
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    pickedCommand = 32771;
    qobject_cast<QPushButton*>(dialog.Control(kShortcutSelectCommand))->click();
    shellBox->click();  // the shell command: its edit opens, the command stays
    EXPECT_TRUE(shellEdit->isEnabled());
    EXPECT_FALSE(dialog.Control(kShortcutSelectCommand)->isEnabled());
    EXPECT_FALSE(programBox->isChecked());
    EXPECT_EQ(dialog.m_CommandId, 32771);
    shellEdit->setText("/usr/bin/calc");
    // Only the shell command is dropped by the switch; the 32771 picked earlier is what lets the
    // last OK succeed.
    programBox->click();  // back to the program command: the shell command empties
    EXPECT_EQ(shellEdit->text(), "");
    EXPECT_FALSE(shellEdit->isEnabled());

    dialog.m_IconFile = "/icons/till.ico";
    // A No to the question must keep the icon file, a Yes empties it.
    m_answer = false;
    qobject_cast<QPushButton*>(dialog.Control(kShortcutClearIcon))->click();
    EXPECT_EQ(dialog.m_IconFile, "/icons/till.ico");
    EXPECT_EQ(m_messages.last(), "YOU_WANT_CANCEL_FILE [/icons/till.ico] YES_NO");
    m_answer = true;
    qobject_cast<QPushButton*>(dialog.Control(kShortcutClearIcon))->click();
    EXPECT_EQ(dialog.m_IconFile, "");

    qobject_cast<QPushButton*>(dialog.Control(kShortcutOk))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Takes the text before the id, the reverse of MenuNode's own order, so that the menus below read
// naturally.
MenuNode node(const QString& text, int id, const QList<MenuNode>& items = {}) { return {id, text, items}; }

TEST_F(DesktopFixture, SelectCommandTakesTheDoubleClickedEntry)
{
    // The list shows this as two rows: the menu File with id 0 in row 0 and its entry New with 101
    // in row 1.
    const QList<MenuNode> menus = {node("File", 0, {node("New", 101)})};
    const struct {
        int row;  // -1: OK without a double click
        int command;
    } cases[] = {{-1, -1}, {0, 0}, {1, 101}};
    for (const auto& c : cases) {
        // A new dialog for each case, so that no command is left over from the one before.
        CDlgSelectCommand dialog(menus);
        dialog.OnInitDialog();
        ASSERT_EQ(dialog.list()->count(), 2);
        if (c.row >= 0)
            emit dialog.list()->itemDoubleClicked(dialog.list()->item(c.row));
        else
            dialog.accept();
        // The dialog is accepted in every case, even with nothing picked; a caller has to look at
        // m_CommandId, where -1 means no choice.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.m_CommandId, c.command) << c.row;
    }
}

}  // namespace
