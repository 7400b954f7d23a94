/*
 * Edits the find list of a transaction key in text fields, place fields, two style lists and a
 * grid of columns. Show spreads a CFindConfig over the widgets and Config gathers it again;
 * loading, clearing, saving and testing go through this pair. The line edits are not kept as
 * members but found by object name, which is their FindConfigField id as text. kTextFields and
 * kPlaceFields drive construction, showing and reading alike, which keeps the three in step.
 */
#include "masters/setup/screens/dlg_find_config.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/input_list_wnd.h"

namespace {

constexpr int kFindConfigTemplate = 10774;
constexpr int kFixedColumnWidth = 50;
// The grid's room less the two fixed columns and the margins, shared by the text columns.
constexpr int kGridReserved = 142;
constexpr int kDefaultColumnWidth = 100;
const QColor kFindGridLineColor(255, 243, 232);

// The texts of the three alignments, in the order of their stored codes.
const char* const kAlignTexts[] = {"TC_ALIGN_LEFT", "TC_ALIGN_CENTRE", "TC_ALIGN_RIGHT"};

// Ties an id and a label to the CFindConfig member they edit. Through the pointer to member, Show
// writes and Config reads with config.*field.value, so a further text setting needs only an entry
// in the table on this page, besides its handling in LoadFindConfig and SaveFindConfig.
struct TextField {
    FindConfigField id;
    const char* label;
    QString CFindConfig::*value;
};
const TextField kTextFields[] = {
    {kFindMainTable, "TC_MAIN_TABLE", &CFindConfig::MainTable},
    {kFindJoinTable, "TC_JOIN_TABLE", &CFindConfig::JoinTable},
    {kFindSortBy, "TC_SORT_BY", &CFindConfig::SortBy},
    {kFindFilterBy, "TC_FILTER_BY", &CFindConfig::FilterBy},
    {kFindTitle, "TC_TITLE", &CFindConfig::TransTitle},
};

// The four parts of the place, in the order FindRect keeps them.
struct PlaceField {
    FindConfigField id;
    const char* label;
};
const PlaceField kPlaceFields[] = {
    {kFindLeft, "TC_LEFT"},
    {kFindTop, "TC_TOP"},
    {kFindRight, "TC_RIGHT"},
    {kFindBottom, "TC_BOTTOM"},
};

// A code outside 0 to 2 shows as its number, so 5 appears as "5" instead of reading past the
// array. That is none of the alignment texts, so Config turns it into left.
QString AlignText(int code) { return code >= 0 && code < 3 ? AppText(kAlignTexts[code]) : QString::number(code); }

}  // namespace

CDlgFindConfig::CDlgFindConfig(QWidget* parent)
    : CMyBaseDialog(kFindConfigTemplate, parent),
      m_Grid(new CKInputListWnd(this)),
      m_SearchStyle(new QComboBox(this)),
      m_DisplayStyle(new QComboBox(this))
{
    auto* fields = new QGridLayout;
    int row = 0;
    for (const TextField& field : kTextFields) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(field.id));
        fields->addWidget(new QLabel(AppText(field.label), this), row, 0);
        // Spans the three columns right of the label, because the paired fields below need four
        // columns in all.
        fields->addWidget(edit, row++, 1, 1, 3);
    }
    int part = 0;
    for (const PlaceField& field : kPlaceFields) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(field.id));
        edit->setAlignment(Qt::AlignRight);
        // Digits or nothing can be typed, so no sign or decimal point gets in. The edit is the
        // validator's parent and deletes it.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
        // Two parts share a row: part / 2 picks the row and (part % 2) * 2 the label's column,
        // with the field one to its right. Part 3, the bottom, lands in the second row at columns
        // 2 and 3.
        fields->addWidget(new QLabel(AppText(field.label), this), row + part / 2, (part % 2) * 2);
        fields->addWidget(edit, row + part / 2, (part % 2) * 2 + 1);
        ++part;
    }
    // The loop counted parts and left row alone; the four parts filled two rows.
    row += 2;
    m_SearchStyle->setObjectName(QString::number(kFindSearchStyle));
    // The item's index is the stored value: Config takes currentIndex() and Show sets it back. The
    // order of the items in both lists must therefore match the style constants.
    m_SearchStyle->addItems({AppText("TC_SEARCH_BEGIN"), AppText("TC_SEARCH_PART")});
    m_DisplayStyle->setObjectName(QString::number(kFindDisplayStyle));
    m_DisplayStyle->addItems({AppText("TC_DISPLAY_ALL"), AppText("TC_DISPLAY_TOP")});
    fields->addWidget(new QLabel(AppText("TC_SEARCH_STYLE"), this), row, 0);
    fields->addWidget(m_SearchStyle, row, 1);
    fields->addWidget(new QLabel(AppText("TC_DISPLAY_STYLE"), this), row, 2);
    fields->addWidget(m_DisplayStyle, row++, 3);
    auto* test = new QPushButton(AppText("TC_TEST"), this);
    test->setObjectName(QString::number(kFindTestButton));
    // In a QDialog, an auto-default button can be pressed by Enter in another field, which would
    // open the test list while the user is typing.
    test->setAutoDefault(false);
    fields->addWidget(test, row, 3);
    connect(test, &QPushButton::clicked, this, &CDlgFindConfig::ShowTestList);

    m_Grid->setObjectName(QStringLiteral("1"));
    m_Grid->SetLineColor(kFindGridLineColor);
    // A line is taken out by blanking its field name instead, since SaveFindConfig passes over
    // such lines.
    m_Grid->SetUserCanDeleteRows(false);
    m_Grid->AddColumn(kFindColField, AppText("TC_COL_FIELD"), kDefaultColumnWidth, kGridText);
    m_Grid->AddColumn(kFindColText, AppText("TC_COL_TEXT"), kDefaultColumnWidth, kGridText);
    m_Grid->AddColumn(kFindColSort, AppText("TC_COL_SORT"), kDefaultColumnWidth, kGridText);
    m_Grid->AddColumn(kFindColWidth, AppText("TC_COL_WIDTH"), kFixedColumnWidth, 0x24002, QString(), 0);
    m_Grid->AddColumn(kFindColAlign, AppText("TC_COL_ALIGN"), kFixedColumnWidth, kGridFixedList);
    // Added in the order of the codes, since Config takes the number that GetComboData answers as
    // the alignment code.
    for (int code = 0; code < 3; ++code)
        m_Grid->AddComboData(kFindColAlign, AlignText(code));
    connect(m_Grid, &CKInputListWnd::notify, this, [this](int code, int, int row) {
        if (code == kGridRowAdded)
            FillRowDefaults(row);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_Grid, 1);
    // Has to come last: it reads the style lists, and Show uses the line edits found by name
    // without a null check, so all of them must exist by now.
    ClearConfig();
}

// Answers null for an id that no line edit carries, such as kFindTestButton; the style lists are
// reached through StyleList.
QLineEdit* CDlgFindConfig::Field(FindConfigField id) const { return findChild<QLineEdit*>(QString::number(id)); }

QComboBox* CDlgFindConfig::StyleList(FindConfigField id) const
{
    return id == kFindSearchStyle ? m_SearchStyle : id == kFindDisplayStyle ? m_DisplayStyle : nullptr;
}

void CDlgFindConfig::ClearConfig()
{
    // The style lists keep their choice.
    CFindConfig blank;
    blank.Searchstyle = m_SearchStyle->currentIndex();
    blank.displaystyle = m_DisplayStyle->currentIndex();
    // The place fields are not emptied: a new CFindConfig carries kDefaultFindRect, and that is
    // what they show after a clear.
    Show(blank);
}

void CDlgFindConfig::Show(const CFindConfig& config)
{
    for (const TextField& field : kTextFields)
        Field(field.id)->setText(config.*field.value);
    // value() answers an empty text for a part that the list lacks, so a short FindRect leaves
    // fields empty instead of reading past its end.
    for (int part = 0; part < 4; ++part)
        Field(kPlaceFields[part].id)->setText(config.FindRect.value(part));
    m_SearchStyle->setCurrentIndex(config.Searchstyle);
    m_DisplayStyle->setCurrentIndex(config.displaystyle);
    m_Grid->DeleteAllRows();
    for (int row = 0; row < config.Columns.size(); ++row) {
        const CFindColumnLine& line = config.Columns[row];
        m_Grid->SetData(line.FieldName, kFindColField, row);
        m_Grid->SetData(line.ColText, kFindColText, row);
        m_Grid->SetData(line.SortBy, kFindColSort, row);
        m_Grid->SetData(line.ColWidth, kFindColWidth, row);
        m_Grid->SetData(AlignText(line.ColAlign), kFindColAlign, row);
    }
}

void CDlgFindConfig::LoadConfig(const QString& key)
{
    CFindConfig config;
    LoadFindConfig(App().MainDataSource, key, config);
    Show(config);
}

CFindConfig CDlgFindConfig::Config() const
{
    CFindConfig config;
    for (const TextField& field : kTextFields)
        config.*field.value = Field(field.id)->text();
    // Assigning by index needs the four parts to be there already; they come from the default that
    // a new CFindConfig holds.
    for (int part = 0; part < 4; ++part)
        config.FindRect[part] = Field(kPlaceFields[part].id)->text();
    config.Searchstyle = m_SearchStyle->currentIndex();
    config.displaystyle = m_DisplayStyle->currentIndex();
    for (int row = 0; row < m_Grid->GetRecordCount(); ++row) {
        CFindColumnLine line;
        line.FieldName = m_Grid->GetData(kFindColField, row);
        line.ColText = m_Grid->GetData(kFindColText, row);
        line.SortBy = m_Grid->GetData(kFindColSort, row);
        line.ColWidth = m_Grid->GetData(kFindColWidth, row);
        // A text that is none of the alignments stores left.
        line.ColAlign = qMax(0, m_Grid->GetComboData(kFindColAlign, row).toInt());
        config.Columns << line;
    }
    return config;
}

bool CDlgFindConfig::SaveConfig(const QString& key) { return SaveFindConfig(App().MainDataSource, key, Config()); }

// Completes the line above the new one. When row 3 is added and row 2 holds only the field name
// "Code", row 2 gets "Code" as text and as sort, a width of 100 and left alignment. With a blank
// field name, only the width and the alignment are filled. The first row has none above it, so
// nothing happens.
void CDlgFindConfig::FillRowDefaults(int row)
{
    if (row <= 0)
        return;
    const int above = row - 1;
    const QString field = m_Grid->GetData(kFindColField, above);
    // Only blank cells take a default: what the user typed there stays.
    const auto fill = [this, above](int column, const QString& text) {
        if (m_Grid->GetData(column, above).trimmed().isEmpty())
            m_Grid->SetData(text, column, above);
    };
    fill(kFindColText, field);
    fill(kFindColSort, field);
    fill(kFindColWidth, QString::number(kDefaultColumnWidth));
    fill(kFindColAlign, AlignText(0));
}

void CDlgFindConfig::ShowTestList()
{
    const CFindConfig config = Config();
    // The page does not keep the transaction key, so the title serves as the name for messages.
    const ListConfig list = FindListConfig(config.TransTitle.trimmed(), config);
    // These values are already trimmed and columns without a field name are gone, so entries made
    // of blanks count as missing. The table required here is the joined one; the main table is not
    // checked.
    if (list.joinTable.isEmpty() || list.title.isEmpty() || list.sortBy.isEmpty() || list.columns.isEmpty())
        return;
    CExZList browse;
    CZRowset rows(&App().MainDataSource);
    // What the user picks is not used: the list is only shown.
    browse.BrowseRowset(&rows, list);
    if (!browse.LastError().isEmpty())
        ShowMessage(AppText("TC_LIST_REFUSED") + QLatin1Char('\n') + browse.LastError());
}

void CDlgFindConfig::SetGridWidths()
{
    // A grid 592 wide gives each of the three text columns (592 - 142) / 3 = 150. The lower bound
    // of 1 covers a grid narrower than the reserved room, where the result would be zero or
    // negative.
    const int shared = qMax(1, (m_Grid->width() - kGridReserved) / 3);
    for (int column : {kFindColField, kFindColText, kFindColSort})
        m_Grid->SetColumnWidth(column, shared);
}

void CDlgFindConfig::resizeEvent(QResizeEvent* event)
{
    CMyBaseDialog::resizeEvent(event);
    SetGridWidths();
}

void CDlgFindConfig::keyPressEvent(QKeyEvent* event)
{
    // Escape would close the page inside its form.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}
