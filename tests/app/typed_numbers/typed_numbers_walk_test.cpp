// Every number the program lets the user type is read by the one strict rule. The fields
// are found on the screens themselves: every form, dialog and report the program registers
// is opened on the sample company, with the dialogs the till opens for its payments and
// its shift, and every number field and number column the user can type in gets a table of
// hostile texts (each refused, by the cell or by the save or OK, with a message naming the
// field, and the screen saves nothing) and of ordinary ones (each taken).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <memory>

#include "app/main_frame.h"
#include "app/view_catalog.h"
#include "framework/core/command_ids.h"
#include "framework/forms/typed_field.h"
#include "platform/core/typed_number.h"
#include "platform/ui/base_form_view.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/dlg_open_shift.h"
#include "pos/screens/dlg_pos_cash.h"
#include "pos/screens/dlg_pos_credit_card.h"
#include "pos/screens/dlg_tender.h"
#include "posting/screens/dlg_coupon.h"
#include "support/report_screen_fixture.h"
#include "support/type_into.h"

namespace {

// No field takes these: no number, another script's figures, a "," where no thousands
// group stands, more than any amount column holds.
const char* const kHostile[] = {"nan",  "inf",  "-inf", "1e308", "1E5", "0x10", "\u0E51\u0E52",
                                "12abc", "1,5", "1,,0", "--1",   "100,000,000,000,000"};
// Every field takes these (a field of whole numbers only those without decimals).
const char* const kOrdinary[] = {"12", " 12 ", "0.5", "1,000.50"};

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

class TypedNumbersWalk : public testsupport::ReportScreenTest {
protected:
    TypedNumbersWalk() : ReportScreenTest(1) {}

    // What is wrong, one line per field and text.
    QStringList faults;

    void fault(const QString& screen, const NumberPlace& place, const char* text, const QString& what)
    {
        faults << QStringLiteral("%1 \"%2\" \"%3\": %4").arg(screen, place.caption(), QString::fromUtf8(text), what);
    }

    // Types text where the number goes; false when a grid's cell refused it as typed (the
    // cell keeps what it had).
    static bool type(const NumberPlace& place, const QString& text)
    {
        if (place.field) {
            testsupport::TypeInto(place.field, text);
            return true;
        }
        const int row = std::max(place.grid->GetRecordCount() - 1, 0);
        const QString before = place.grid->GetData(place.column, row);
        return place.grid->EditCell(place.column, row, text) && place.grid->GetData(place.column, row) != before;
    }

    // Every place of the window with every text of both tables; save runs what stores the
    // window's data (a form's save, a dialog's OK) and answers whether it was taken.
    void walk(const QString& screen, QWidget* window, const std::function<bool()>& save, int* places)
    {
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

    void walkShown(const QString& screen, QWidget* window, const std::function<bool()>& save, int* places,
                   QSet<QPair<QObject*, int>>& done)
    {
        for (const NumberPlace& place : numberPlaces(window)) {
            const QPair<QObject*, int> key{place.field ? static_cast<QObject*>(place.field) : place.grid, place.column};
            if (done.contains(key))
                continue;
            done.insert(key);
            ++*places;
            const QString kept = place.field ? place.field->GetData() : QString();
            for (const char* text : kHostile) {
                messages.clear();
                if (!type(place, QString::fromUtf8(text)))
                    continue;  // the cell did not take it
                if (save())
                    fault(screen, place, text, QStringLiteral("taken"));
                else if (messages.isEmpty() || !messages.first().contains(place.caption()))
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

TEST_P(TypedNumbersWalk, DISABLED_EveryNumberFieldRefusesWhatTheStrictReaderRefuses)
{
    CMainFrame frame(views);
    frame.resize(1366, 768);
    frame.show();
    QApplication::processEvents();
    // A screen that asks something as it opens (the till, for its shift) is answered No.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject();
    });
    answer.start(50);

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
            walk(name, dialog, [dialog] {
                dialog->setResult(0);
                dialog->accept();
                return dialog->result() == QDialog::Accepted;
            }, &places);
        } else if (info.kind == ViewKind::Report && info.commandId != kNoCommand) {
            openReport(frame, info.commandId, [&](CMyBaseReportDialog& dialog) {
                QApplication::processEvents();
                walk(name, &dialog, [&dialog] {
                    dialog.setResult(0);
                    dialog.Button(CMyBaseReportDialog::kButtonStart)->click();
                    return dialog.result() == QDialog::Accepted;
                }, &places);
                return false;
            });
        } else if (info.kind == ViewKind::Form) {
            QMdiSubWindow* child = frame.OpenViewOnce(info);
            QApplication::processEvents();
            if (!child)
                continue;
            walk(name, child->widget(), [&frame] {
                frame.statusBar()->clearMessage();
                frame.OnCommand(kCmdRecSave);
                return !frame.statusBar()->currentMessage().isEmpty();
            }, &places);
        } else {
            continue;
        }
        ++screens;
        frame.workspace()->closeAllSubWindows();
        QApplication::processEvents();
    }
    // The dialogs the till opens for a bill's money and for its shift, each ended by its OK.
    {
        CCardPaymentList cards;
        CDlgPosCreditCard card;
        card.m_Cards = &cards;
        CDlgCoupon coupon;
        CDlgPosCash cash;
        CDlgTender tender;
        CDlgOpenShift shift;
        for (QDialog* dialog : std::initializer_list<QDialog*>{&card, &coupon, &cash, &tender, &shift}) {
            const QString name = QString::fromLatin1(dialog->metaObject()->className());
            dialog->show();
            QApplication::processEvents();
            walk(name, dialog, [dialog] {
                dialog->setResult(0);
                dialog->accept();
                return dialog->result() == QDialog::Accepted;
            }, &places);
            dialog->hide();
            ++screens;
        }
    }
    EXPECT_GT(screens, 100);
    EXPECT_GT(places, 20);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, TypedNumbersWalk, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
