/*
 * Drives an item search from one table of filter fields, which builds the edits, fills their
 * choice lists and gathers their values. RunSearch loads the configuration first, because the
 * columns and each later search depend on it, and then runs the dialog. SearchItems hands the
 * model a callback that takes the cell texts from m_Search, so the rows shown belong to the last
 * search. ConfirmChoice reads the ticked rows' keys from the hidden last column and opens the
 * caller's rowset on them.
 */
#include "masters/setup/screens/dlg_item_search.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/ui/browse_list_model.h"
#include "platform/ui/fit_columns.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kItemSearchTemplate = 10784;
constexpr int kFilterBandWidth = 200;

struct FilterField {
    int id;
    const char* caption;  // key and default text
    const char* choices;  // the table a choice edit lists; nullptr for a typed value
    // The member this field fills, so that Filters() can write all values in one loop.
    QString CItemSearchFilters::*value;
};

// The order here is the order of the edits from top to bottom. An entry with a query becomes a
// choice edit that FillChoices fills; one with nullptr is typed into and watched by eventFilter.
const FilterField kFilterFields[] = {
    {kItemSearchGroup, "ITEM_SEARCH_GROUP$กลุ่มสินค้า:", "SELECT * FROM KXItemGroup", &CItemSearchFilters::GroupCode},
    {kItemSearchBrand, "ITEM_SEARCH_BRAND$ยี่ห้อสินค้า:", "SELECT * FROM KXItemBrand", &CItemSearchFilters::BrandCode},
    {kItemSearchFormat, "ITEM_SEARCH_FORMAT$รูปแบบสินค้า:", "SELECT * FROM KXItemFormat", &CItemSearchFilters::FormatCode},
    {kItemSearchType, "ITEM_SEARCH_TYPE$ชนิดสินค้า:", "SELECT * FROM KXItemType", &CItemSearchFilters::TypeCode},
    {kItemSearchCategory, "ITEM_SEARCH_CATEGORY$หมวดสินค้า:", "SELECT * FROM KXItemCategory",
     &CItemSearchFilters::CategoryCode},
    {kItemSearchColor, "ITEM_SEARCH_COLOR$สีสินค้า:", nullptr, &CItemSearchFilters::ColorCode},
    {kItemSearchClass, "ITEM_SEARCH_CLASS$รุ่นสินค้า:", nullptr, &CItemSearchFilters::MyClass},
    {kItemSearchWeight, "ITEM_SEARCH_WEIGHT$น้ำหนักสินค้า:", nullptr, &CItemSearchFilters::Weight},
    {kItemSearchGrade, "ITEM_SEARCH_GRADE$เกรดสินค้า:", nullptr, &CItemSearchFilters::MyGrade},
    {kItemSearchSize, "ITEM_SEARCH_SIZE$ขนาดสินค้า:", nullptr, &CItemSearchFilters::MySize},
};

// The list's columns: the tick box, the configured columns, the row order (hidden).
QList<ListColumn> listColumns(const QList<ListColumn>& configured)
{
    // SearchItems and ConfirmChoice rely on these positions. With three configured columns the
    // tick is column 0, the configured ones are 1 to 3 and the row order is 4.
    QList<ListColumn> columns{{QStringLiteral("S"), QString(), 25, Qt::AlignHCenter}};
    columns << configured;
    columns << ListColumn{QStringLiteral("RowOrder"), QString(), 0, Qt::AlignHCenter};
    return columns;
}

}  // namespace

CDlgItemSearch::CDlgItemSearch(QWidget* parent, DialogRunner runner)
    : CMyBaseDialog(kItemSearchTemplate, parent), m_Runner(std::move(runner))
{
    BuildControls();
}

void CDlgItemSearch::BuildControls()
{
    auto* filters = new QGridLayout;
    int line = 0;
    for (const FilterField& field : kFilterFields) {
        auto* edit = new CKMergeEdit(this);
        m_Controls.insert(field.id, edit);
        auto* label = new QLabel(QString::fromUtf8(field.caption), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        filters->addWidget(label, line, 0);
        filters->addWidget(edit, line++, 1);
        // m_Searched is set by every search, so a choice already searched through choiceChanged is
        // not searched again when the focus leaves the edit.
        connect(edit, &CKMergeEdit::focusLost, this, [this, field] {
            // A choice counts when it changed; a typed value when a character was typed.
            if (field.choices ? Filters() != m_Searched : m_Typed)
                SearchWhenAuto();
            // Cleared even when Auto is off and no search ran, so leaving the field again without
            // typing starts none.
            if (!field.choices)
                m_Typed = false;
        });
        if (field.choices) {
            connect(edit, &CKMergeEdit::choiceChanged, this, [this] {
                SearchWhenAuto();
                // With Auto on, the search just made read the typed fields as well, so earlier
                // typing needs no search of its own.
                m_Typed = false;
            });
        } else if (auto* typed = edit->findChild<QLineEdit*>()) {
            // Key presses go to the line edit inside the CKMergeEdit, so the filter has to sit
            // there and not on the outer widget.
            typed->installEventFilter(this);
        }
    }
    // By now line is one past the last field; stretching that empty row keeps the fields together
    // at the top.
    filters->setRowStretch(line, 1);
    auto* filterBand = new QWidget(this);
    filterBand->setLayout(filters);
    filterBand->setFixedWidth(kFilterBandWidth);

    m_List = new QTableView(this);
    m_Rows = new CBrowseListModel(m_List);
    m_Rows->SetTickColumn(0);
    m_List->setModel(m_Rows);
    m_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_List->setSelectionMode(QAbstractItemView::SingleSelection);
    m_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_List->setAlternatingRowColors(true);
    QPalette palette = m_List->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(242, 242, 230));
    palette.setColor(QPalette::Text, Qt::black);
    m_List->setPalette(palette);
    m_List->verticalHeader()->hide();
    m_Controls.insert(kItemSearchList, m_List);

    m_AutoCheck = new QCheckBox(QStringLiteral("ITEM_SEARCH_AUTO$Auto"), this);
    m_AutoCheck->setChecked(true);
    m_Controls.insert(kItemSearchAuto, m_AutoCheck);
    const auto button = [this](int id, const char* caption) {
        auto* pushButton = new QPushButton(QString::fromUtf8(caption), this);
        // Keeps Enter on OK, the default button, when one of the other buttons has the focus.
        pushButton->setAutoDefault(false);
        m_Controls.insert(id, pushButton);
        return pushButton;
    };
    m_ProcessButton = button(kItemSearchProcess, "ITEM_SEARCH_PROCESS$Process");
    QPushButton* selectAll = button(kItemSearchSelectAll, "ITEM_SEARCH_SELECT_ALL$Select All");
    QPushButton* deselectAll = button(kItemSearchDeselectAll, "ITEM_SEARCH_DESELECT_ALL$Deselect All");
    QPushButton* ok = button(kItemSearchOk, "BTN_OK$ตกลง");
    QPushButton* cancel = button(kItemSearchCancel, "CANCEL$ยกเลิก");
    ok->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_AutoCheck);
    for (QPushButton* pushButton : {m_ProcessButton, selectAll, deselectAll, ok, cancel})
        buttons->addWidget(pushButton);
    buttons->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_List, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(filterBand);
    layout->addLayout(right, 1);
    resize(1000, 560);

    connect(m_AutoCheck, &QCheckBox::toggled, this, &CDlgItemSearch::AutoChanged);
    connect(m_ProcessButton, &QPushButton::clicked, this, &CDlgItemSearch::SearchItems);
    connect(selectAll, &QPushButton::clicked, this, [this] { TickAll(true); });
    connect(deselectAll, &QPushButton::clicked, this, [this] { TickAll(false); });
    connect(ok, &QPushButton::clicked, this, &CDlgItemSearch::ConfirmChoice);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The box was ticked before its signal was connected, so the Process button has to be disabled
    // here once by hand.
    AutoChanged();
}

// The cast is unchecked: it holds for the ids in kFilterFields, while the list, check box and push
// buttons in the same hash are other types. An id that was not inserted gives null.
CKMergeEdit* CDlgItemSearch::Edit(int id) const { return static_cast<CKMergeEdit*>(m_Controls.value(id)); }

int CDlgItemSearch::RunSearch(CZRowset* rowset, const QString& transKey)
{
    // Closed before any check, so the early returns and a cancelled dialog do not leave the caller
    // with rows from an earlier use.
    if (rowset && rowset->IsOpen())
        rowset->Close();
    if (transKey.trimmed().isEmpty()) {
        ShowMessage(AppText("CANNOT_LOAD_TRANS_CONFIG"));
        return 0;
    }
    // Only the pointer is kept, so the rowset must outlive the dialog's run. A null one is
    // accepted here, and ConfirmChoice then ends with 0.
    m_Rowset = rowset;
    if (!m_Search.LoadConfig(transKey)) {
        ShowMessage(AppText("CON_NOT_LOAD_CONFIG"));
        return 0;
    }
    setWindowTitle(AppText("ITEM_SEARCH_TITLE"));
    // Has to follow LoadConfig, since the columns are taken from the configuration just read.
    SetUpColumns();
    FillChoices();
    const int result = m_Runner ? m_Runner(*this) : exec();
    // Only 1, the value of QDialog::Accepted, counts as confirmed; whatever else a runner answers
    // becomes 0.
    return result == 1 ? 1 : 0;
}

void CDlgItemSearch::FillChoices()
{
    for (const FilterField& field : kFilterFields) {
        if (field.choices)
            Edit(field.id)->InitialComboTable(&App().MainDataSource, QString::fromLatin1(field.choices), QString());
    }
}

void CDlgItemSearch::SetUpColumns()
{
    const QList<ListColumn> columns = listColumns(m_Search.Config().columns);
    // Shows the columns with no rows, because widths and hiding can only be applied to columns the
    // model already has.
    m_Rows->Show(columns, 0, {});
    for (int column = 0; column < columns.size(); ++column)
        m_List->setColumnWidth(column, columns[column].width);
    // Hidden from the user but still in the model, where ConfirmChoice reads it.
    m_List->setColumnHidden(int(columns.size()) - 1, true);
    FitColumns(*m_List, *m_List->horizontalHeader());
}

CItemSearchFilters CDlgItemSearch::Filters() const
{
    CItemSearchFilters filters;
    for (const FilterField& field : kFilterFields) {
        const CKMergeEdit* edit = Edit(field.id);
        filters.*field.value = field.choices ? edit->GetComboData() : edit->GetData();
    }
    return filters;
}

void CDlgItemSearch::SearchItems()
{
    // Noted before searching, so these filters count as done even when nothing is found.
    m_Searched = Filters();
    const int found = m_Search.Search(m_Searched);
    const int configured = int(m_Search.Config().columns.size());
    // The list has one column more in front than the search result, hence the shift by one. With
    // three configured columns, list column 1 shows result column 0, column 3 shows result column
    // 2, and column 4 falls through to the row order. Column 0 has no text, as it holds the tick
    // box.
    m_Rows->Show(listColumns(m_Search.Config().columns), found, [this, configured](int row, int column) {
        if (column == 0)
            return QString();
        return column <= configured ? m_Search.FoundText(row, column - 1) : m_Search.FoundRowOrder(row);
    });
}

void CDlgItemSearch::SearchWhenAuto()
{
    if (m_AutoCheck->isChecked())
        SearchItems();
}

void CDlgItemSearch::AutoChanged() { m_ProcessButton->setEnabled(!m_AutoCheck->isChecked()); }

void CDlgItemSearch::TickAll(bool ticked)
{
    for (int row = 0; row < RowCount(); ++row)
        SetTicked(row, ticked);
}

void CDlgItemSearch::ConfirmChoice()
{
    // Without a rowset there is nowhere to put the items, so OK ends like a cancel.
    if (!m_Rowset) {
        done(0);
        return;
    }
    QStringList rowOrders;
    // Counted from the end, so it stays right however many columns are configured.
    const int rowOrderColumn = m_Rows->columnCount() - 1;
    for (int row = 0; row < RowCount(); ++row) {
        if (IsTicked(row))
            rowOrders << CellText(row, rowOrderColumn);
    }
    // When OpenChosen answers false the dialog closes with 0, and RunSearch passes that on to its
    // caller.
    done(CItemSearch::OpenChosen(*m_Rowset, rowOrders) ? 1 : 0);
}

int CDlgItemSearch::RowCount() const { return m_Rows->rowCount(); }

QString CDlgItemSearch::CellText(int row, int column) const { return m_Rows->Text(row, column); }

bool CDlgItemSearch::IsTicked(int row) const { return m_Rows->IsTicked(row); }

void CDlgItemSearch::SetTicked(int row, bool ticked) { m_Rows->SetTicked(row, ticked); }

bool CDlgItemSearch::eventFilter(QObject* watched, QEvent* event)
{
    // Keys that give no text, such as Shift alone, do not count as typing. The event is only
    // observed here; the base class decides whether it goes on to the edit.
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
        m_Typed = true;
    return CMyBaseDialog::eventFilter(watched, event);
}
