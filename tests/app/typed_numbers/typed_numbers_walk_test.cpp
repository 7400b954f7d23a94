// Every number the program lets the user type is read by the one strict rule. The fields
// are found on the screens themselves: every form, dialog and report the program registers
// is opened on the sample company, with the dialogs the till opens for its payments and
// its shift and those a form opens for one of its lines, and every number field and number
// column the user can type in gets a table of hostile texts (each refused, by the cell or
// by the save or OK, with a message naming the field, and the screen saves nothing) and of
// ordinary ones (each taken). So does every discount and charge word a screen marks, and
// the till's command line every command that carries a number.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <memory>

#include "app/main_frame.h"
#include "app/view_catalog.h"
#include "backoffice/screens/trans_frm_credit_note.h"
#include "framework/core/command_ids.h"
#include "framework/forms/typed_field.h"
#include "masters/config/screens/dlg_work_options_config.h"
#include "masters/prices/screens/dlg_promo_group_detail.h"
#include "masters/prices/screens/dlg_promotion_reward.h"
#include "platform/core/typed_number.h"
#include "platform/ui/base_form_view.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/dlg_open_shift.h"
#include "pos/screens/dlg_pos_cash.h"
#include "pos/screens/dlg_pos_credit_card.h"
#include "pos/screens/dlg_tender.h"
#include "pos/screens/pos_frm1.h"
#include "posting/screens/dlg_coupon.h"
#include "support/modal_answer.h"
#include "support/report_screen_fixture.h"
#include "support/type_into.h"

namespace {

// No field takes these: no number, another script's figures, a "," where no thousands
// group stands, the first figure past those kept to the satang.
const char* const kHostile[] = {"nan",          "inf",   "-inf", "1e308", "1E5", "0x10",
                                "\u0E51\u0E52", "12abc", "1,5",  "1,,0",  "--1", "10,000,000,000,000"};
// Refused where the field keeps fewer decimals than it has.
constexpr char kTooManyDecimals[] = "1.005";
// Refused where the field takes no negative figure.
constexpr char kNegative[] = "-50";
// Every field takes these (a field of whole numbers only those without decimals).
const char* const kOrdinary[] = {"12", " 12 ", "0.5", "1,000.50"};

// No discount or charge word takes these, whatever amount it meets: no number, a negative
// step, a percentage over 100, a "," between figures that groups no thousands.
const char* const kHostileWords[] = {"-50", "150%", "1,5%", "1e308", "0x10%", "abc", "10%-5", "5,,5"};
// Every word takes these.
const char* const kOrdinaryWords[] = {"10%", "5", "10%, 5", " 2.5% "};

// What the till's command line is typed, each carrying a number it cannot take: each is
// refused with a message and the bill keeps its one line.
const char* const kHostileCommands[] = {"1.9/50",         "1e0/50",       "2abc/50",     "0/50",
                                        "99999999999/50", "/50",          "1/inf",       "1/1e308*",
                                        "p09999//5",      "1e308*p01001", "1,5*p01001",  "nan*p01001",
                                        "1.005*p01001",   "*1e9*",        "*abc*",       "*-1*",
                                        "10000000000000*p01001",
                                        // A new total for the line ("amount*").
                                        "1/6e2*",         "1/600*abc",    "1/1,5*",      "1/600.005*",
                                        "1/-600*",        "1/10,000,000,000,000*",       "p01001//6e2*"};

int decimalsOf(const char* text)
{
    const QString number = QString::fromUtf8(text).trimmed();
    const qsizetype point = number.indexOf(u'.');
    return point < 0 ? 0 : int(number.size() - point - 1);
}

// Where a number is typed: a field, or a column of a grid.
struct NumberPlace {
    CKMergeEdit* field = nullptr;
    CKInputListWnd* grid = nullptr;
    int column = -1;

    QString caption() const { return field ? FieldCaption(field) : grid->ColumnCaption(column); }
    int decimals() const { return field ? field->NumberDecimals() : grid->ColumnDecimals(column); }

    // The hostile table, with the texts only some fields refuse where this one does.
    QList<const char*> hostile() const
    {
        QList<const char*> texts(std::begin(kHostile), std::end(kHostile));
        if (decimals() < decimalsOf(kTooManyDecimals))
            texts << kTooManyDecimals;
        if (field && field->NotNegative())
            texts << kNegative;
        return texts;
    }
};

// The number fields and columns of a window the user can type in, found by their kind.
QList<NumberPlace> numberPlaces(QWidget* window)
{
    QList<NumberPlace> places;
    for (CKMergeEdit* field : window->findChildren<CKMergeEdit*>())
        if (field->kind() == CKMergeEdit::Kind::Number && !field->IsReadOnly() && field->isEnabled() &&
            field->isVisibleTo(window))
            places.append({field, nullptr, -1});
    for (CKInputListWnd* grid : window->findChildren<CKInputListWnd*>()) {
        if (!grid->isEnabled() || !grid->isVisibleTo(window))
            continue;
        for (int column = 0; column < grid->GetColumnCount(); ++column)
            if ((grid->ColumnKind(column) & kGridNumber) && grid->IsEditable(column))
                places.append({nullptr, grid, column});
    }
    return places;
}

// Where a discount or charge word is typed: a field, or a column of a grid, as the screen
// marks it (HoldsDiscountWord).
struct WordPlace {
    CKMergeEdit* field = nullptr;
    CKInputListWnd* grid = nullptr;
    int column = -1;

    QString caption() const { return field ? FieldCaption(field) : grid->ColumnCaption(column); }
};

QList<WordPlace> wordPlaces(QWidget* window)
{
    QList<WordPlace> places;
    for (CKMergeEdit* field : window->findChildren<CKMergeEdit*>())
        if (IsDiscountWordField(field) && !field->IsReadOnly() && field->isEnabled() && field->isVisibleTo(window))
            places.append({field, nullptr, -1});
    for (CKInputListWnd* grid : window->findChildren<CKInputListWnd*>()) {
        if (!grid->isEnabled() || !grid->isVisibleTo(window))
            continue;
        for (const int column : DiscountWordColumns(grid))
            if (grid->IsEditable(column))
                places.append({nullptr, grid, column});
    }
    return places;
}

class TypedNumbersWalk : public testsupport::ReportScreenTest {
protected:
    TypedNumbersWalk() : ReportScreenTest(1) {}

    // What a screen needs before its number fields can be tried as the user tries them: the
    // lines of the till and of the goods return are brought as the user brings them (an item
    // sold, a sale bill named), and the shift is chosen in the open-shift dialog, whose OK
    // asks for it before it reads the starting change.
    void giveDataFirst(QWidget* window)
    {
        if (auto* till = qobject_cast<CPOSFrm1*>(window)) {
            testsupport::TypeInto(till->CommandEdit(), QStringLiteral("p01001"), testsupport::AfterTyping::StayInField);
            QTest::keyClick(till->CommandEdit()->findChild<QLineEdit*>(), Qt::Key_Return);
        } else if (auto* note = qobject_cast<CTransFrmCreditNote*>(window)) {
            note->SourceKindField()->SetComboData(0, kComboByPosition);
            CZRowset bills(&app.MainDataSource);
            ASSERT_TRUE(bills.Open(QStringLiteral("SELECT MIN(DocNo) FROM KXArInvoice")) && !bills.IsEOF());
            testsupport::TypeInto(note->SourceNoField(), bills.GetFieldValue(1));
        } else if (const auto pages = window->findChildren<CDlgWorkOptionsConfig*>(); !pages.isEmpty()) {
            // The member discount is typed only with a member mode chosen.
            for (CDlgWorkOptionsConfig* page : pages) {
                page->MemberMode()->SetComboData(1, kComboByPosition);
                page->OnMemberModeChanged();
            }
        } else if (qobject_cast<CDlgOpenShift*>(window)) {
            for (CKMergeEdit* list : window->findChildren<CKMergeEdit*>())
                if (list->kind() == CKMergeEdit::Kind::List && list->ComboCount() > 0 && list->GetComboData().isEmpty())
                    list->SetComboData(0, kComboByPosition);
        }
        QApplication::processEvents();
    }

    // What is wrong, one line per field and text.
    QStringList faults;

    void fault(const QString& screen, const NumberPlace& place, const char* text, const QString& what)
    {
        faults << QStringLiteral("%1 \"%2\" \"%3\": %4").arg(screen, place.caption(), QString::fromUtf8(text), what);
    }

    // Whether the first message names the place.
    bool named(const NumberPlace& place) const
    {
        return !messages.isEmpty() && messages.first().contains(place.caption());
    }

    // Types text where the number goes; false when a grid's cell refused it as typed (the
    // cell keeps what it had).
    static bool type(const NumberPlace& place, const QString& text)
    {
        if (place.field) {
            testsupport::TypeInto(place.field, text);
            return true;
        }
        return place.grid->EditCell(place.column, std::max(place.grid->GetRecordCount() - 1, 0), text);
    }

    // Every place of the window with every text of both tables; save runs what stores the
    // window's data (a form's save, a dialog's OK) and answers whether it was taken.
    void walk(const QString& screen, QWidget* window, const std::function<bool()>& save, int* places)
    {
        giveDataFirst(window);
        if (auto* till = qobject_cast<CPOSFrm1*>(window))
            walkCommandLine(till, places);
        // Each page of every tab in turn, so the fields of every page are shown and typed in.
        QSet<QPair<QObject*, int>> done;
        walkShown(screen, window, save, places, done);
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            const int current = tabs->currentIndex();
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                QApplication::processEvents();
                walkShown(screen, window, save, places, done);
            }
            tabs->setCurrentIndex(current);
        }
    }

    // Every discount and charge word place of the window with both word tables.
    void walkWords(const QString& screen, QWidget* window, const std::function<bool()>& save, int* places,
                   QSet<QPair<QObject*, int>>& done)
    {
        for (const WordPlace& place : wordPlaces(window)) {
            const QPair<QObject*, int> key{place.field ? static_cast<QObject*>(place.field) : place.grid,
                                           place.column + 1000};
            if (done.contains(key))
                continue;
            done.insert(key);
            ++*places;
            ++wordPlaceCount;
            const QString kept = place.field ? place.field->GetData() : QString();
            const auto type = [&place](const char* text) {
                if (place.field)
                    testsupport::TypeInto(place.field, QString::fromUtf8(text));
                else
                    place.grid->EditCell(place.column, std::max(place.grid->GetRecordCount() - 1, 0),
                                         QString::fromUtf8(text));
            };
            for (const char* text : kHostileWords) {
                messages.clear();
                type(text);
                const NumberPlace named{place.field, place.grid, place.column};
                if (save())
                    fault(screen, named, text, QStringLiteral("word taken"));
                else if (messages.isEmpty() || !messages.first().contains(place.caption()))
                    fault(screen, named, text,
                          QStringLiteral("word refused without naming the field: ") + messages.join(u'|'));
            }
            for (const char* text : kOrdinaryWords) {
                messages.clear();
                type(text);
                if (!CheckTypedDiscountWords(window))
                    fault(screen, {place.field, place.grid, place.column}, text,
                          QStringLiteral("word refused: ") + messages.join(u'|'));
            }
            if (place.field)
                testsupport::TypeInto(place.field, kept);
            else
                place.grid->EditCell(place.column, std::max(place.grid->GetRecordCount() - 1, 0), QString());
        }
    }

    // The till's command line: every command that carries a number, each refused with a
    // message and the bill left as it was.
    void walkCommandLine(CPOSFrm1* till, int* places)
    {
        QLineEdit* line = till->CommandEdit()->findChild<QLineEdit*>();
        const int rows = till->Grid()->GetRecordCount();
        const auto firstLine = [till] {
            QStringList cells;
            for (int column = 0; column < till->Grid()->GetColumnCount(); ++column)
                cells << till->Grid()->GetData(column, 0);
            return cells;
        };
        const QStringList lineBefore = firstLine();
        for (const char* text : kHostileCommands) {
            ++*places;
            ++commandCount;
            messages.clear();
            testsupport::TypeInto(till->CommandEdit(), QString::fromUtf8(text), testsupport::AfterTyping::StayInField);
            QTest::keyClick(line, Qt::Key_Return);
            QApplication::processEvents();
            const QString shown = till->Grid()->GetData(2, 0);
            if (messages.isEmpty())
                faults << QStringLiteral("CPOSFrm1 command line \"%1\": nothing said").arg(QString::fromUtf8(text));
            if (till->Grid()->GetRecordCount() != rows || shown != QStringLiteral("1.00") || firstLine() != lineBefore)
                faults << QStringLiteral("CPOSFrm1 command line \"%1\": the bill changed").arg(QString::fromUtf8(text));
        }
    }

    int wordPlaceCount = 0;
    int commandCount = 0;

    void walkShown(const QString& screen, QWidget* window, const std::function<bool()>& save, int* places,
                   QSet<QPair<QObject*, int>>& done)
    {
        walkWords(screen, window, save, places, done);
        for (const NumberPlace& place : numberPlaces(window)) {
            const QPair<QObject*, int> key{place.field ? static_cast<QObject*>(place.field) : place.grid, place.column};
            if (done.contains(key))
                continue;
            done.insert(key);
            ++*places;
            if (place.grid && place.grid->GetRecordCount() == 0 && !place.grid->UserCanAddRows())
                fault(screen, place, "", QStringLiteral("no line to type in: the screen needs its lines first"));
            const QString kept = place.field ? place.field->GetData() : QString();
            for (const char* text : place.hostile()) {
                messages.clear();
                if (!type(place, QString::fromUtf8(text))) {
                    // The cell kept what it had: it says so as it refuses.
                    if (!named(place))
                        fault(screen, place, text,
                              QStringLiteral("the cell refused without naming the column: ") + messages.join(u'|'));
                    continue;
                }
                if (save())
                    fault(screen, place, text, QStringLiteral("taken"));
                else if (!named(place))
                    fault(screen, place, text,
                          QStringLiteral("refused without naming the field: ") + messages.join(u'|'));
            }
            for (const char* text : kOrdinary) {
                if (decimalsOf(text) > place.decimals())
                    continue;
                messages.clear();
                type(place, QString::fromUtf8(text));
                if (!CheckTypedNumbers(window))
                    fault(screen, place, text, QStringLiteral("refused: ") + messages.join(u'|'));
            }
            if (place.field)
                testsupport::TypeInto(place.field, kept);
        }
    }
};

TEST_P(TypedNumbersWalk, EveryNumberFieldRefusesWhatTheStrictReaderRefuses)
{
    CMainFrame frame(views);
    frame.resize(1366, 768);
    frame.show();
    QApplication::processEvents();
    // A screen that asks something as it opens (the till, for its shift) is answered No.
    const testsupport::ModalDialogsRejected answer;

    int screens = 0;
    int places = 0;
    for (const ViewClassInfo& info : ViewCatalog()) {
        const QString name = QString::fromLatin1(info.className);
        SCOPED_TRACE(info.className);
        if (info.kind == ViewKind::Dialog) {
            std::unique_ptr<QWidget> view(CreateView(views, info, {}));
            auto* dialog = qobject_cast<QDialog*>(view.get());
            if (!dialog)
                continue;
            dialog->show();
            QApplication::processEvents();
            walk(
                name, dialog,
                [dialog] {
                    dialog->setResult(0);
                    dialog->accept();
                    return dialog->result() == QDialog::Accepted;
                },
                &places);
        } else if (info.kind == ViewKind::Report && info.commandId != kNoCommand) {
            openReport(frame, info.commandId, [&](CMyBaseReportDialog& dialog) {
                QApplication::processEvents();
                walk(
                    name, &dialog,
                    [&dialog] {
                        dialog.setResult(0);
                        dialog.Button(CMyBaseReportDialog::kButtonStart)->click();
                        return dialog.result() == QDialog::Accepted;
                    },
                    &places);
                return false;
            });
        } else if (info.kind == ViewKind::Form) {
            QMdiSubWindow* child = frame.OpenViewOnce(info);
            QApplication::processEvents();
            if (!child)
                continue;
            walk(
                name, child->widget(),
                [&frame] {
                    frame.statusBar()->clearMessage();
                    frame.OnCommand(kCmdRecSave);
                    return !frame.statusBar()->currentMessage().isEmpty();
                },
                &places);
        } else {
            continue;
        }
        ++screens;
        frame.workspace()->closeAllSubWindows();
        QApplication::processEvents();
    }
    // The dialogs the till opens for a bill's money and for its shift, and those a form
    // opens for the detail of one of its lines, each ended by its own OK, as the user ends
    // it.
    {
        CCardPaymentList cards;
        CDlgPosCreditCard card;
        card.m_Cards = &cards;
        CDlgCoupon coupon;
        CDlgPosCash cash;
        CDlgTender tender;
        CDlgOpenShift shift;
        CDlgPromotionReward reward(CPromotionReward{});
        CDlgPromoGroupDetail groupDetail(CPromoGroupLine{});
        const std::pair<QDialog*, std::function<void()>> tillDialogs[] = {
            {&card, [&card] { card.OnOK(); }},
            {&coupon, [&coupon] { coupon.OnOK(); }},
            {&cash, [&cash] { cash.OnSave(); }},
            {&tender, [&tender] { tender.OnOK(); }},
            {&shift, [&shift] { shift.OnOK(); }},
            {&reward, [&reward] { reward.OnOK(); }},
            {&groupDetail, [&groupDetail] { groupDetail.OnOK(); }},
        };
        for (const auto& [dialog, ok] : tillDialogs) {
            const QString name = QString::fromLatin1(dialog->metaObject()->className());
            dialog->show();
            QApplication::processEvents();
            walk(
                name, dialog,
                [dialog, ok] {
                    dialog->setResult(0);
                    ok();
                    return dialog->result() == QDialog::Accepted;
                },
                &places);
            dialog->hide();
            ++screens;
        }
    }
    // What the walk reached; a place it found and could not type in is a fault above, named.
    std::printf("typed numbers walk: %d screens, %d places (%d discount and charge words, %d till commands)\n",
                screens, places, wordPlaceCount, commandCount);
    EXPECT_GT(screens, 100);
    EXPECT_GT(places, 20);
    EXPECT_GT(wordPlaceCount, 2);
    EXPECT_GE(commandCount, int(std::size(kHostileCommands)));
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, TypedNumbersWalk, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
