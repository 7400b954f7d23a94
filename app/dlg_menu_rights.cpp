/*
 * Shows the rights of one user or group for the entries of a chosen menu and lets several rows be
 * marked at once. SetPick() sets whose rights they are and empties the page; OnMenuChosen() then
 * loads m_rows and builds one list item per row in the same order, so an index is valid in both.
 * The check boxes mirror the current row, while a click on one changes all selected rows that
 * aren't headings. Changes go into m_rows first, and showMarks() redraws the row from there.
 */
#include "app/dlg_menu_rights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "platform/ui/statusbar_progress.h"

namespace {

// The order matters: loops below run from MakeColumn to DeleteColumn and from IdColumn to
// LevelColumn, and the header captions follow it as well.
enum Column { IdColumn, TextColumn, MakeColumn, EditColumn, InsertColumn, DeleteColumn, HeadingColumn, LevelColumn };

constexpr int kProgressWidth = 20;

// The member pointer selects which mark to show. A row without marks gives an empty text, an unset
// mark a single space, and a set one "Y".
QString markText(const std::optional<RightMarks>& marks, bool RightMarks::*mark)
{
    if (!marks)
        return QString();
    return (*marks).*mark ? QStringLiteral("Y") : QStringLiteral(" ");
}

// Multiplies before dividing, as whole numbers would otherwise lose the fraction: 3 of 8 gives 300
// / 8 = 37, where 3 / 8 would be 0. An empty total gives 0 instead of a division by zero.
int percentOf(int done, int total) { return total > 0 ? done * 100 / total : 0; }

}  // namespace

CDlgMenuRights::CDlgMenuRights(QList<MenuNode> menus, QWidget* parent)
    : CMyBaseDialog(10887, parent),
      m_menus(std::move(menus)),
      m_menuSelector(new QComboBox(this)),
      m_list(new QTreeWidget(this)),
      m_view(new QCheckBox(AppText("SECURITY_RIGHT_VIEW"), this)),
      m_add(new QCheckBox(AppText("SECURITY_RIGHT_ADD"), this)),
      m_delete(new QCheckBox(AppText("SECURITY_RIGHT_DELETE"), this)),
      m_edit(new QCheckBox(AppText("SECURITY_RIGHT_EDIT"), this))
{
    // Makes the dialog an ordinary child widget, so it can be placed as a page inside its parent.
    setWindowFlags(Qt::Widget);
    m_menuSelector->setObjectName(QStringLiteral("menuSelector"));
    for (int entry = 0; entry < m_menus.size(); ++entry)
        m_menuSelector->addItem(m_menus.at(entry).text, entry);
    // The first item added makes itself current; taking that back keeps the box from naming a menu
    // whose rights aren't loaded.
    m_menuSelector->setCurrentIndex(-1);

    m_list->setObjectName(QStringLiteral("rightsList"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({AppText("MENU"), AppText("MENU_NAME"), QStringLiteral("M"), QStringLiteral("E"),
                             QStringLiteral("I"), QStringLiteral("D"), QStringLiteral("H"), QStringLiteral("H")});
    // One width for each column from IdColumn to DeleteColumn. The two hidden columns have none,
    // so the loop must not run on to them.
    const int widths[] = {80, 240, 25, 25, 25, 25};
    for (int column = IdColumn; column <= DeleteColumn; ++column)
        m_list->header()->resizeSection(column, widths[column]);
    m_list->setColumnHidden(HeadingColumn, true);
    m_list->setColumnHidden(LevelColumn, true);

    auto* marks = new QGroupBox(this);
    auto* marksLayout = new QGridLayout(marks);
    marksLayout->addWidget(m_view, 0, 0);
    marksLayout->addWidget(m_add, 0, 1);
    marksLayout->addWidget(m_delete, 1, 0);
    marksLayout->addWidget(m_edit, 1, 1);

    auto* selectorRow = new QHBoxLayout;
    selectorRow->addWidget(new QLabel(AppText("SECURITY_TAB_MENU"), this));
    selectorRow->addWidget(m_menuSelector, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(selectorRow);
    layout->addWidget(marks);
    layout->addWidget(m_list, 1);

    // activated comes only from the user's choice, so resetting the box in Clear() doesn't start a
    // load.
    connect(m_menuSelector, &QComboBox::activated, this, &CDlgMenuRights::OnMenuChosen);
    connect(m_list, &QTreeWidget::itemClicked, this, &CDlgMenuRights::showChosenMarks);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CDlgMenuRights::showChosenMarks);
    // clicked ignores setChecked, so showChosenMarks() can set the boxes without writing into the
    // rows. The view box has a handler of its own because the other three marks depend on it.
    connect(m_view, &QCheckBox::clicked, this, &CDlgMenuRights::onViewClicked);
    connect(m_add, &QCheckBox::clicked, this, [this](bool checked) { markSelected(&RightMarks::insert, checked); });
    connect(m_delete, &QCheckBox::clicked, this, [this](bool checked) { markSelected(&RightMarks::remove, checked); });
    connect(m_edit, &QCheckBox::clicked, this, [this](bool checked) { markSelected(&RightMarks::edit, checked); });
    showChosenMarks();
}

void CDlgMenuRights::SetPick(SecurityMode mode, const QString& code)
{
    m_mode = mode;
    m_code = code;
    // The rows belong to the previous pick and would otherwise be edited under the new code.
    Clear();
}

void CDlgMenuRights::Clear()
{
    // Emptied before the list, so that a selection signal during the clearing finds no row to
    // show.
    m_rows.clear();
    m_list->clear();
    m_menuSelector->setCurrentIndex(-1);
    showChosenMarks();
}

void CDlgMenuRights::OnMenuChosen(int entry)
{
    m_rows.clear();
    m_list->clear();
    showChosenMarks();
    const int menu = m_menuSelector->itemData(entry).toInt();
    // The entry is tested as well as the menu number: for entry -1 the item data is invalid and
    // converts to 0, which would pass as the first menu.
    if (m_code.isEmpty() || entry < 0 || menu < 0 || menu >= m_menus.size())
        return;
    const MenuNode& chosen = m_menus.at(menu);
    {
        // The inner block ends the progress display as soon as the rights are read, before the
        // list is built.
        CKStatusbarProgress progress(AppText("SECURITY_LOADING"), kProgressWidth, int(chosen.items.size()));
        m_rows = WalkMenu(chosen, LoadRights(App().LocalDatabase, m_mode, m_code), [&](int done, int total) {
            progress.SetText(AppText("SECURITY_LOAD_STEP").arg(percentOf(done, total)));
            progress.StepIt();
        });
    }
    for (int row = 0; row < m_rows.size(); ++row) {
        const RightsRow& rights = m_rows.at(row);
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(IdColumn, QString::number(rights.menuId));
        item->setText(TextColumn, rights.text);
        item->setText(HeadingColumn, rights.IsHeading() ? QStringLiteral("1") : QStringLiteral("0"));
        item->setText(LevelColumn, QString::number(rights.level));
        for (int column = MakeColumn; column <= DeleteColumn; ++column)
            item->setTextAlignment(column, Qt::AlignCenter);
        // Headings are drawn in dark red. They carry no marks of their own to change, and the
        // click handlers skip them.
        const QColor ink = rights.IsHeading() ? QColor(192, 0, 0) : QColor(Qt::black);
        for (int column = IdColumn; column <= LevelColumn; ++column) {
            item->setForeground(column, ink);
            item->setBackground(column, QColor(Qt::white));
        }
        showMarks(row);
    }
    showChosenMarks();
}

void CDlgMenuRights::showMarks(int row)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    const std::optional<RightMarks>& marks = m_rows.at(row).marks;
    item->setText(MakeColumn, markText(marks, &RightMarks::make));
    item->setText(EditColumn, markText(marks, &RightMarks::edit));
    item->setText(InsertColumn, markText(marks, &RightMarks::insert));
    item->setText(DeleteColumn, markText(marks, &RightMarks::remove));
}

void CDlgMenuRights::showChosenMarks()
{
    QTreeWidgetItem* item = m_list->currentItem();
    // An item can be current without being selected, for instance after a Ctrl+click that
    // deselects it; that counts as no choice.
    const int row = item && item->isSelected() ? m_list->indexOfTopLevelItem(item) : -1;
    const bool chosen = row >= 0 && row < m_rows.size();
    // With no row chosen, or a row without marks, a default RightMarks sets the boxes.
    const RightMarks marks = chosen ? m_rows.at(row).marks.value_or(RightMarks{}) : RightMarks{};
    m_view->setEnabled(chosen);
    m_view->setChecked(marks.make);
    m_add->setChecked(marks.insert);
    m_delete->setChecked(marks.remove);
    m_edit->setChecked(marks.edit);
    // Runs last because it reads the view box set above, and it unticks and disables the other
    // three when view is off.
    enableMarks();
}

void CDlgMenuRights::enableMarks()
{
    const bool view = m_view->isChecked();
    for (QCheckBox* box : {m_add, m_delete, m_edit}) {
        if (!view)
            box->setChecked(false);
        box->setEnabled(view);
    }
}

void CDlgMenuRights::onViewClicked(bool checked)
{
    // Brings the boxes into line at once; the loop below then does the same for the data of each
    // selected row.
    enableMarks();
    for (QTreeWidgetItem* item : m_list->selectedItems()) {
        const int row = m_list->indexOfTopLevelItem(item);
        if (row < 0 || m_rows.at(row).IsHeading())
            continue;
        // Starts from the row's own marks, not from the boxes, which show only the current row. A
        // row that had no marks gets a set here.
        RightMarks marks = m_rows.at(row).marks.value_or(RightMarks{});
        marks.make = checked;
        // The rule is applied after make has its new value, since the other marks depend on it.
        m_rows[row].marks = WithViewRule(marks);
        showMarks(row);
    }
}

void CDlgMenuRights::markSelected(bool RightMarks::*mark, bool checked)
{
    for (QTreeWidgetItem* item : m_list->selectedItems()) {
        const int row = m_list->indexOfTopLevelItem(item);
        if (row < 0 || m_rows.at(row).IsHeading())
            continue;
        RightMarks marks = m_rows.at(row).marks.value_or(RightMarks{});
        // Only the mark clicked is changed. If one selected row has insert and another has remove,
        // ticking edit adds edit to both and leaves those two as they were.
        marks.*mark = checked;
        m_rows[row].marks = marks;
        showMarks(row);
    }
}
