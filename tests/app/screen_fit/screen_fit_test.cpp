// Every form, dialog and report the program registers, opened in Thai and in English on the
// sample company in a 1366x768 main window, shows its words whole and in one language: no
// header, column, label or button narrower than its text, no report caption or figure
// squeezed below a readable size, no English word among the Thai and no Thai among the
// English, no "&" in a title and no trailing colon on a title or button. A dialog grows to
// show its table's columns while the screen has room, and a grid that answers keys names
// them under it. With POS_SCREENSHOT_DIR set, a picture of each screen is saved there (in
// a folder for each language) to look at.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <memory>

#include "app/main_frame.h"
#include "app/qt_texts_translator.h"
#include "app/view_catalog.h"
#include "framework/core/company_title.h"
#include "platform/core/ui_texts.h"
#include "platform/report/report_painter.h"
#include "platform/ui/fit_columns.h"
#include "platform/ui/input_list_wnd.h"
#include "pos/screens/dlg_pos_credit_card.h"
#include "posting/screens/dlg_coupon.h"
#include "support/modal_answer.h"
#include "support/report_screen_fixture.h"
#include "support/thai_words.h"

namespace {

constexpr int kThai = 0;
constexpr int kEnglish = 1;
const QSize kScreen(1366, 768);

// A report text drawn smaller than this share of its font to fit its column is too small to
// read, the column too narrow: a figure keeps most of its size, a caption or a name may give
// more.
constexpr qreal kReadableFigure = 0.8;
constexpr qreal kReadableWords = 0.6;

using testsupport::ForeignWord;
using testsupport::ShownText;

// A Thai letter, vowel or tone mark.
bool HasThaiLetters(const QString& text)
{
    static const QRegularExpression thai(QStringLiteral("[\\x{0E00}-\\x{0E7F}]"));
    return thai.match(text).hasMatch();
}

// What is wrong with one screen, as lines naming the widget and its text.
class ScreenFaults {
public:
    // data: texts of the sample company that a screen shows as they are, such as its name.
    ScreenFaults(QString screen, int language, QStringList data)
        : m_screen(std::move(screen)), m_language(language), m_data(std::move(data))
    {
    }

    void add(const QWidget* widget, const QString& what, const QString& text)
    {
        m_lines << QStringLiteral("%1 %2 \"%3\": %4")
                       .arg(m_screen, QString::fromLatin1(widget->metaObject()->className()), text, what);
    }
    void add(const QString& what, const QString& text) { m_lines << QStringLiteral("%1 \"%2\": %3").arg(m_screen, text, what); }

    // The words of a screen in the user's language: in Thai, Latin words only for codes and
    // key names; in English, no Thai letter but in the company's data (its name in the
    // window titles; cells and fields, which show data, are not read here).
    void language(const QWidget* widget, const QString& text)
    {
        if (m_language == kThai) {
            const QString foreign = ForeignWord(text);
            if (!foreign.isEmpty())
                add(widget, QStringLiteral("English word \"%1\"").arg(foreign), text);
            return;
        }
        QString words = text;
        for (const QString& data : m_data)
            words.remove(data);
        if (HasThaiLetters(words))
            add(widget, QStringLiteral("Thai letters"), text);
    }

    // A window title or a button: no mnemonic mark, no trailing colon.
    void titleOrButton(const QWidget* widget, const QString& text, bool mnemonicAllowed)
    {
        if (!mnemonicAllowed && text.contains(u'&'))
            add(widget, QStringLiteral("mnemonic mark"), text);
        if (text.trimmed().endsWith(u':'))
            add(widget, QStringLiteral("trailing colon"), text);
    }

    void window(const QWidget* window)
    {
        titleOrButton(window, window->windowTitle(), false);
        language(window, window->windowTitle());
        for (const QWidget* child : window->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(window))
                continue;
            widget(child, window);
        }
    }

    // A dialog's table wider than its viewport while the screen leaves room for the dialog
    // to grow: it should grow rather than scroll sideways.
    void columnsShown(const QWidget* window)
    {
        for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
            const auto* table = qobject_cast<const QTableView*>(view);
            if (!table || !table->isVisibleTo(window) || table->horizontalHeader()->isHidden())
                continue;
            const int hidden = table->horizontalHeader()->length() - table->viewport()->width();
            if (hidden > 0 && window->frameGeometry().width() + hidden <= kScreen.width())
                add(table, QStringLiteral("scrolls %1 pixels sideways though the screen has room").arg(hidden),
                    window->windowTitle());
        }
    }

    const QStringList& lines() const { return m_lines; }

private:
    // A grid whose rows the user adds or deletes, or whose cells open pick lists, names its
    // keys in a line under it.
    void keyHints(const CKInputListWnd* grid, const QWidget* window)
    {
        bool pick = false;
        for (int column = 0; column < grid->GetColumnCount(); ++column)
            pick = pick || (grid->ColumnKind(column) & (kGridCodeList | kGridPick));
        if (!grid->UserCanAddRows() && !grid->UserCanDeleteRows() && !pick)
            return;
        const QLabel* hints = grid->KeyHintLine();
        if (!hints || !hints->isVisibleTo(window) || hints->text().isEmpty())
            add(grid, QStringLiteral("no line naming its keys"), grid->objectName());
    }

    // Inside a scroll area, a list, a table or a text box: scrolled to, not cut.
    static bool insideScrolling(const QWidget* child, const QWidget* window)
    {
        for (const QWidget* up = child->parentWidget(); up && up != window; up = up->parentWidget())
            if (up->inherits("QAbstractScrollArea"))
                return true;
        return false;
    }

    // A control its window or a box around it cuts: the window should scroll or grow.
    static bool cutByParents(const QWidget* child, const QWidget* window)
    {
        QRect shown = child->rect();
        QPoint offset;
        for (const QWidget* up = child; up != window && up->parentWidget(); up = up->parentWidget()) {
            offset += up->pos();
            shown &= up->parentWidget()->rect().translated(-offset);
        }
        return shown != child->rect();
    }

    void widget(const QWidget* child, const QWidget* window)
    {
        if (auto* grid = qobject_cast<const CKInputListWnd*>(child))
            return keyHints(grid, window);
        const bool control = qobject_cast<const QLabel*>(child) || qobject_cast<const QAbstractButton*>(child) ||
                             qobject_cast<const QComboBox*>(child) || qobject_cast<const QAbstractItemView*>(child) ||
                             child->inherits("QLineEdit") || child->inherits("QAbstractSpinBox");
        if (control && !insideScrolling(child, window) && cutByParents(child, window))
            add(child, QStringLiteral("cut by the window or its box"), child->objectName());
        if (auto* label = qobject_cast<const QLabel*>(child))
            return this->label(label);
        if (auto* button = qobject_cast<const QAbstractButton*>(child))
            return this->button(button);
        if (auto* box = qobject_cast<const QGroupBox*>(child)) {
            language(box, box->title());
            titleOrButton(box, box->title(), false);
            if (box->fontMetrics().horizontalAdvance(ShownText(box->title())) + 16 > box->width())
                add(box, QStringLiteral("title cut"), box->title());
            return;
        }
        if (auto* tabs = qobject_cast<const QTabBar*>(child)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                language(tabs, tabs->tabText(tab));
            return;
        }
        if (auto* combo = qobject_cast<const QComboBox*>(child))
            return listCaptions(combo, combo->model());
        if (auto* table = qobject_cast<const QTableView*>(child))
            return columns(*const_cast<QTableView*>(table), *table->horizontalHeader());
        if (auto* tree = qobject_cast<const QTreeView*>(child))
            return columns(*const_cast<QTreeView*>(tree), *tree->header());
    }

    void label(const QLabel* label)
    {
        const QString text = label->text();
        if (text.isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(text))
            return;
        language(label, text);
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height())
                add(label, QStringLiteral("lines cut: %1 of %2 pixels high")
                               .arg(label->height())
                               .arg(label->heightForWidth(label->width())),
                    text);
            return;
        }
        const int widest = label->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), 0, ShownText(text)).width();
        if (widest > label->contentsRect().width())
            add(label, QStringLiteral("cut: %1 of %2 pixels").arg(label->contentsRect().width()).arg(widest), text);
    }

    void button(const QAbstractButton* button)
    {
        const QString text = button->text();
        if (text.isEmpty())
            return;
        language(button, text);
        // Qt's own Yes/No answers name their key in brackets, "ใช่ (&Y)"; ours name none.
        titleOrButton(button, text, true);
        if (qobject_cast<const QToolButton*>(button))
            return;
        // The text, and beside it the icon or the box to tick.
        int need = button->fontMetrics().horizontalAdvance(ShownText(text));
        if (!button->icon().isNull())
            need += button->iconSize().width();
        if (button->inherits("QCheckBox") || button->inherits("QRadioButton"))
            need += button->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                    button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        if (need > button->width())
            add(button, QStringLiteral("cut: %1 of %2 pixels").arg(button->width()).arg(need), text);
    }

    // The captions a drop-down shows over its list.
    void listCaptions(const QWidget* owner, const QAbstractItemModel* model)
    {
        for (int column = 0; model && column < model->columnCount(); ++column)
            language(owner, model->headerData(column, Qt::Horizontal).toString());
    }

    void columns(QAbstractItemView& view, QHeaderView& header)
    {
        if (header.isHidden())
            return;
        for (int column = 0; column < header.count(); ++column) {
            if (header.isSectionHidden(column) || header.sectionSize(column) == 0)
                continue;
            const QString caption = view.model()->headerData(column, Qt::Horizontal).toString();
            language(&view, caption);
            const int floor = ColumnFloor(view, header, column);
            if (header.sectionSize(column) < floor)
                add(&view, QStringLiteral("column %1 is %2 pixels, its texts need %3")
                               .arg(column)
                               .arg(header.sectionSize(column))
                               .arg(floor),
                    caption);
        }
    }

    QString m_screen;
    int m_language;
    QStringList m_data;
    QStringList m_lines;
};

// A report's captions, names and figures: each readable in its column on the first page.
void reportFaults(ScreenFaults& faults, const CMyBaseReportView& view)
{
    const CReportModel& model = view.Model();
    const CReportPageLayout& layout = view.PageLayout();
    faults.language(&view, view.Heading().title);
    static const QRegularExpression figure(QStringLiteral("^[-+(]?[0-9][0-9,.:/ %)]*$"));
    auto check = [&](const QFont& font, const QString& text, qreal width) {
        const qreal share = ReportTextShare(font, text, width);
        if (share < (figure.match(text.trimmed()).hasMatch() ? kReadableFigure : kReadableWords))
            faults.add(&view, QStringLiteral("drawn at %1% of its size").arg(qRound(share * 100)), text);
    };
    for (const ReportBand& band : model.bands()) {
        const auto spans = BandColumnSpans(band, layout);
        for (size_t c = 0; c < spans.size(); ++c) {
            faults.language(&view, band.columns[c].caption);
            check(layout.fonts().column, band.columns[c].caption, spans[c].width);
        }
    }
    if (model.pageCount() == 0)
        return;
    for (int row = model.pageFirstRow(0); row < model.pageEndRow(0); ++row) {
        const ReportRowInfo info = model.rowInfo(row);
        const ReportBand* band = model.bandOfLevel(info.level);
        if (info.free || !band)
            continue;
        QFont font = layout.fonts().detail;
        font.setBold(info.bold);
        const auto spans = BandColumnSpans(*band, layout);
        for (size_t c = 0; c < spans.size() && int(c) < model.cellCount(row); ++c)
            check(font, model.cell(row, int(c)).toString(), spans[c].width);
    }
}

class ScreenFitTest : public testsupport::ReportScreenTest {
protected:
    explicit ScreenFitTest(int language) : ReportScreenTest(language), language(language) {}

    void SetUp() override
    {
        // Before the fixture copies the sample company to an engine the test does not use.
        if (GetParam() != DbEngine::SQLite)
            GTEST_SKIP() << "the screens look the same on every engine";
        ReportScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UiServices().screenGeometry = [] { return QRect(QPoint(), kScreen); };
        SetUiTextLookup([this](const QString& key) { return app.GetText(key); });
        translator = std::make_unique<CQtTextsTranslator>(app.texts);
        InstallQtTextsTranslator(*translator, language);
        pictures = qEnvironmentVariable("POS_SCREENSHOT_DIR");
        if (!pictures.isEmpty()) {
            pictures = QDir(pictures).filePath(language == kThai ? QStringLiteral("th") : QStringLiteral("en"));
            QDir().mkpath(pictures);
        }
    }
    void TearDown() override
    {
        translator.reset();
        SetUiTextLookup({});
        ReportScreenTest::TearDown();
    }

    void picture(QWidget& shown, const QString& name)
    {
        if (!pictures.isEmpty())
            shown.grab().save(QDir(pictures).filePath(name + QStringLiteral(".png")));
    }

    // Opens every screen in turn and lists what is wrong with each.
    void checkEveryScreen();

    const int language;
    std::unique_ptr<CQtTextsTranslator> translator;
    QString pictures;
};

void ScreenFitTest::checkEveryScreen()
{
    CMainFrame frame(views);
    frame.TranslateMenus(app.texts);
    frame.resize(kScreen);
    frame.show();
    QApplication::processEvents();

    // A screen that asks something as it opens (the till, for its shift) would wait for an
    // answer here: it is answered No.
    const testsupport::ModalDialogsRejected answer;

    const QStringList data{CompanyTitle(app)};
    QStringList faults;
    int screens = 0;
    for (const ViewClassInfo& info : ViewCatalog()) {
        SCOPED_TRACE(info.className);
        ScreenFaults found(QString::fromLatin1(info.className), language, data);
        if (info.kind == ViewKind::Dialog) {
            std::unique_ptr<QWidget> dialog(CreateView(views, info, {}));
            if (!dialog) {
                found.add(QStringLiteral("no dialog made"), QString());
                faults << found.lines();
                continue;
            }
            dialog->show();
            QApplication::processEvents();
            if (dialog->width() > kScreen.width() || dialog->height() > kScreen.height())
                found.add(dialog.get(), QStringLiteral("larger than the screen"), dialog->windowTitle());
            found.window(dialog.get());
            found.columnsShown(dialog.get());
            picture(*dialog, QString::fromLatin1(info.className));
        } else if (info.kind == ViewKind::Report && info.commandId != kNoCommand) {
            CMyBaseReportView* view = openReport(frame, info.commandId, [&](CMyBaseReportDialog& dialog) {
                QApplication::processEvents();  // the dialog lays out what it placed as it showed
                found.window(&dialog);
                found.columnsShown(&dialog);
                picture(dialog, QString::fromLatin1(info.className) + QStringLiteral("-dialog"));
            });
            QApplication::processEvents();
            if (view)
                reportFaults(found, *view);
            else
                found.add(QStringLiteral("no report view opened"), QString());
            picture(frame, QString::fromLatin1(info.className));
        } else if (info.kind != ViewKind::Report) {
            QMdiSubWindow* child = frame.OpenViewOnce(info);
            QApplication::processEvents();
            if (child)
                found.window(child);
            else
                found.add(QStringLiteral("no form opened"), QString());
            picture(frame, QString::fromLatin1(info.className));
        } else {
            continue;
        }
        ++screens;
        frame.workspace()->closeAllSubWindows();
        QApplication::processEvents();
        faults << found.lines();
    }
    // The dialogs of payments that the sale and the back-office documents open.
    {
        CCardPaymentList cards;
        CDlgPosCreditCard card;
        card.m_Cards = &cards;
        CDlgCoupon coupon;
        for (QDialog* dialog : {static_cast<QDialog*>(&card), static_cast<QDialog*>(&coupon)}) {
            const QString name = QString::fromLatin1(dialog->metaObject()->className());
            ScreenFaults found(name, language, data);
            dialog->show();
            QApplication::processEvents();
            found.window(dialog);
            found.columnsShown(dialog);
            picture(*dialog, name);
            dialog->hide();
            faults << found.lines();
        }
    }
    EXPECT_GT(screens, 100);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

class ThaiScreens : public ScreenFitTest {
protected:
    ThaiScreens() : ScreenFitTest(kThai) {}
};

class EnglishScreens : public ScreenFitTest {
protected:
    EnglishScreens() : ScreenFitTest(kEnglish) {}
};

TEST_P(ThaiScreens, ShowWholeThaiWords) { checkEveryScreen(); }

TEST_P(EnglishScreens, ShowWholeEnglishWords) { checkEveryScreen(); }

INSTANTIATE_TEST_SUITE_P(Engines, ThaiScreens, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });
INSTANTIATE_TEST_SUITE_P(Engines, EnglishScreens, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
