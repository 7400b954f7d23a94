/*
 * Lets the user edit a report band's columns in a table whose row n stands for column n of the
 * editor held in m_editor. A cell edit reaches the editor through itemChanged; a move, add, remove
 * or reset changes the editor first and then calls fill(), which rebuilds the rows and the list of
 * addable columns from it. m_filling is set while the code itself writes cells, so that those
 * writes are not taken for the user's edits. The outcome is read through editor() once the dialog
 * has closed.
 */
#include "platform/preview/dlg_report_layout.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

#include "platform/core/ui_texts.h"

namespace {

// The button is made without a parent and gets one when its row's layout is added to the dialog's.
// The object name does not depend on the caption, so findChild reaches the button whatever
// language it shows.
QPushButton* addButton(QBoxLayout* row, const char* key, const char* fallback, const char* name)
{
    auto* button = new QPushButton(UiText(QLatin1String(key), QLatin1String(fallback)));
    button->setObjectName(QLatin1String(name));
    row->addWidget(button);
    return button;
}

}  // namespace

CDlgReportLayout::CDlgReportLayout(CReportLayoutEditor editor, QWidget* parent)
    : CBaseDialog(0, parent), m_editor(std::move(editor))
{
    setWindowTitle(UiText(QStringLiteral("REPCTL_LAYOUT_TITLE"), QStringLiteral("Report columns")));
    auto* page = new QVBoxLayout(this);

    m_table = new QTableWidget(0, 4, this);
    m_table->setHorizontalHeaderLabels({UiText(QStringLiteral("REPCTL_COL_SHOWN"), QStringLiteral("Show")),
                                        UiText(QStringLiteral("REPCTL_COL_CAPTION"), QStringLiteral("Caption")),
                                        UiText(QStringLiteral("REPCTL_COL_WIDTH"), QStringLiteral("Width")),
                                        UiText(QStringLiteral("REPCTL_COL_SOURCE"), QStringLiteral("Column"))});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setStretchLastSection(true);
    page->addWidget(m_table);

    auto* moves = new QHBoxLayout;
    connect(addButton(moves, "REPCTL_MOVE_UP", "Move up", "MoveUp"), &QPushButton::clicked, this,
            [this] { moveCurrent(-1); });
    connect(addButton(moves, "REPCTL_MOVE_DOWN", "Move down", "MoveDown"), &QPushButton::clicked, this,
            [this] { moveCurrent(1); });
    connect(addButton(moves, "REPCTL_REMOVE_COLUMN", "Remove column", "RemoveColumn"), &QPushButton::clicked, this,
            &CDlgReportLayout::removeCurrent);
    connect(addButton(moves, "REPCTL_PROGRAM_LAYOUT", "Use the program's layout", "ProgramLayout"),
            &QPushButton::clicked, this, &CDlgReportLayout::resetToProgram);
    page->addLayout(moves);

    auto* adding = new QHBoxLayout;
    m_addable = new QComboBox(this);
    adding->addWidget(m_addable, 1);
    connect(addButton(adding, "REPCTL_ADD_COLUMN", "Add column", "AddColumn"), &QPushButton::clicked, this,
            &CDlgReportLayout::addChosenColumn);
    page->addLayout(adding);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(UiText(QStringLiteral("UICTL_OK"), QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    buttons->addButton(UiText(QStringLiteral("UICTL_CANCEL"), QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    page->addWidget(buttons);

    // fill() runs with this connection already in place and relies on m_filling to keep its own
    // writes from the editor.
    connect(m_table, &QTableWidget::itemChanged, this, &CDlgReportLayout::itemChanged);
    fill();
}

void CDlgReportLayout::fill()
{
    // setItem raises itemChanged as typing does; without the flag the cells placed below would be
    // sent back to the editor while its columns are being read.
    m_filling = true;
    const CReportBandLayout& columns = m_editor.columns();
    m_table->setRowCount(int(columns.size()));
    for (int row = 0; row < columns.size(); ++row) {
        const CReportLayoutColumn& column = columns[row];
        auto* shown = new QTableWidgetItem;
        // Without ItemIsEditable the cell takes a tick but no typed text.
        shown->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        shown->setCheckState(column.shown ? Qt::Checked : Qt::Unchecked);
        m_table->setItem(row, ColShown, shown);
        m_table->setItem(row, ColCaption, new QTableWidgetItem(column.caption));
        m_table->setItem(row, ColWidth, new QTableWidgetItem(QString::number(column.width)));
        // A column of the report's table shows its field name, any other its number counted from
        // 1, so column 0 reads "1".
        auto* source = new QTableWidgetItem(column.isTableColumn() ? column.field : QString::number(column.column + 1));
        source->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_table->setItem(row, ColSource, source);
    }
    m_addable->clear();
    for (const CReportLayoutColumn& column : m_editor.addableColumns())
        m_addable->addItem(column.field, column.field);
    m_filling = false;
}

void CDlgReportLayout::itemChanged(QTableWidgetItem* item)
{
    if (m_filling)
        return;
    const int row = item->row();
    switch (item->column()) {
    case ColShown:
        m_editor.setShown(row, item->checkState() == Qt::Checked);
        break;
    case ColCaption:
        m_editor.setCaption(row, item->text());
        break;
    case ColWidth: {
        // Text such as "abc" leaves number false and the editor untouched; " 80 " is trimmed and
        // passed on as 80.
        bool number = false;
        const int width = item->text().trimmed().toInt(&number);
        if (number)
            m_editor.setWidth(row, width);
        // Shows what the band holds: the clamped width, or the old one for a non-number.
        m_filling = true;
        // setText raises itemChanged again; with m_filling set that nested call returns at once
        // instead of repeating the edit.
        item->setText(QString::number(m_editor.columns()[row].width));
        m_filling = false;
        break;
    }
    default:
        break;
    }
}

// A step of -1 moves the column up, 1 down. With no current cell the row is -1, and the editor's
// answer decides whether anything is redrawn.
void CDlgReportLayout::moveCurrent(int step)
{
    const int row = m_table->currentRow();
    if (!m_editor.move(row, step))
        return;
    fill();
    // The current cell follows the moved column, row 3 to row 2 for a step of -1, so repeated
    // clicks keep moving the same one.
    m_table->setCurrentCell(row + step, ColCaption);
}

// The field comes from the entry's data, stored by fill(); an empty list gives an empty field
// name.
void CDlgReportLayout::addChosenColumn()
{
    if (!m_editor.addTableColumn(m_addable->currentData().toString()))
        return;
    fill();
    m_table->setCurrentCell(m_table->rowCount() - 1, ColCaption);
}

void CDlgReportLayout::removeCurrent()
{
    if (m_editor.remove(m_table->currentRow()))
        fill();
}

// The dialog stays open, so the user can go on editing from the program's layout or still cancel.
void CDlgReportLayout::resetToProgram()
{
    m_editor.resetToProgram();
    fill();
}
