/*
 * Builds a dialog whose controls are tied to members of the settings through pointers to members,
 * so that short loops can fill them and read them back. The constructor records each bound check
 * box and combo box with its field in m_checks and m_choices; OnInitDialog copies the settings in
 * at the first show, and readBack copies them out on OK. Fonts and page setup take another path:
 * they write to m_PrintSettings as soon as their own dialogs are confirmed. The caller sets
 * m_PrintSettings and m_QuickPrint before the dialog is shown.
 */
#include "framework/forms/dlg_report_properties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/forms/print_runner.h"
#include "platform/core/message_service.h"
#include "platform/preview/report_dialogs.h"
#include "platform/report/report_text_print.h"

namespace {

// Control ids of the dialog, kept as the widgets' object names.
enum : int {
    kShowDate = 10485,
    kProgramLayout = 10486,
    kPageNumbers = 10487,
    kConditions = 10488,
    kVerticalLines = 10489,
    kQuickPrint = 10155,
    kRemark = 10342,
    kPort = 10600,
    kThaiCode = 10721,
    kPaperWidth = 10590,
    kPitch = 10469,
    kPrinterType = 10605,
    kPageSetup = 10169,
    kOk = 10056,
    kCancel = 2,
};

template <typename W>
W* named(W* widget, int id)
{
    // Returning the same pointer with its own type lets a widget be created, named and stored in
    // one expression.
    widget->setObjectName(QString::number(id));
    return widget;
}

}  // namespace

CDlgReportProperties::CDlgReportProperties(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(AppText("REPPROP_TITLE"));
    auto* layout = new QVBoxLayout(this);

    auto* options = new QGridLayout;
    // Each row ties an id and a caption key to the int member that the box edits. OnInitDialog and
    // readBack loop over m_checks, so a new option needs its id and a row here, and no code there.
    const struct {
        int id;
        const char* key;
        int CRepParameter::*field;
    } checks[] = {
        {kShowDate, "REPCTL_PRINT_DATE", &CRepParameter::showDate},
        {kProgramLayout, "REPCTL_PROGRAM_LAYOUT", &CRepParameter::useProgramLayout},
        {kPageNumbers, "REPCTL_PAGE_NUMBERS", &CRepParameter::showPageNumbers},
        {kConditions, "REPCTL_PRINT_CONDITIONS", &CRepParameter::printConditions},
        {kVerticalLines, "REPCTL_VERTICAL_LINES", &CRepParameter::verticalLines},
    };
    int place = 0;
    for (const auto& check : checks) {
        auto* box = named(new QCheckBox(AppText(check.key), this), check.id);
        // Two boxes stand on each line: place 0 is row 0 column 0, place 3 is row 1 column 1, and
        // place 4 starts row 2.
        options->addWidget(box, place / 2, place % 2);
        m_checks.append({box, check.field});
        ++place;
    }
    layout->addLayout(options);

    auto* remarkRow = new QHBoxLayout;
    remarkRow->addWidget(new QLabel(AppText("REPPROP_REMARK"), this));
    m_remark = named(new QLineEdit(this), kRemark);
    // setMaxLength also cuts text set by code, so a stored remark over the limit is shown
    // shortened.
    m_remark->setMaxLength(kMaxReportRemark);
    remarkRow->addWidget(m_remark, 1);
    layout->addLayout(remarkRow);

    auto* fontGroup = new QGroupBox(AppText("REPPROP_FONTS"), this);
    auto* fontRow = new QHBoxLayout(fontGroup);
    const struct {
        int id;
        const char* key;
        QFont ReportFonts::*font;
    } fonts[] = {
        {10162, "REPPROP_FONT_COLUMN", &ReportFonts::column},
        {10163, "REPPROP_FONT_DETAIL", &ReportFonts::detail},
        {10164, "REPPROP_FONT_GENERAL", &ReportFonts::normal},
        {10165, "REPPROP_FONT_COMPANY", &ReportFonts::company},
        {10166, "REPPROP_FONT_REPORT_NAME", &ReportFonts::reportName},
    };
    for (const auto& font : fonts) {
        auto* button = named(new QPushButton(AppText(font.key), fontGroup), font.id);
        // The lambda needs its own copy of the member pointer: the table is local, and a reference
        // to its row would dangle once the constructor returns.
        const auto field = font.font;
        connect(button, &QPushButton::clicked, this, [this, field] { OnFont(field); });
        fontRow->addWidget(button);
    }
    layout->addWidget(fontGroup);

    m_quickPrint = named(new QCheckBox(AppText("REPPROP_QUICK_PRINT"), this), kQuickPrint);
    // clicked is not emitted by setChecked, so OnInitDialog has to call OnQuickPrint itself after
    // setting the box.
    connect(m_quickPrint, &QCheckBox::clicked, this, &CDlgReportProperties::OnQuickPrint);
    layout->addWidget(m_quickPrint);

    auto* choices = new QGridLayout;
    // The position of an item is the value stored in the field, so choosing LPT2 stores 1.
    // Reordering or inserting items would change the meaning of settings already saved.
    const struct {
        int id;
        const char* label;
        QStringList items;
        int ReportPrintSettings::*field;
    } combos[] = {
        {kPort,
         "REPPROP_PORT",
         {AppText("REPPROP_PORT_LPT1"), AppText("REPPROP_PORT_LPT2"), AppText("REPPROP_PORT_LPT3")},
         &ReportPrintSettings::PrinterPort},
        {kThaiCode,
         "REPPROP_THAI_CODE",
         {AppText("REPPROP_CODE_KU"), AppText("REPPROP_CODE_TIS_NEW"), AppText("REPPROP_CODE_TIS_OLD")},
         &ReportPrintSettings::ThaiCode},
        {kPaperWidth,
         "REPPROP_PAPER",
         {AppText("REPPROP_PAPER_9"), AppText("REPPROP_PAPER_15")},
         &ReportPrintSettings::PaperWidth},
        {kPitch,
         "REPPROP_PITCH",
         {AppText("REPPROP_PITCH_10"), AppText("REPPROP_PITCH_12"), AppText("REPPROP_PITCH_15"),
          AppText("REPPROP_PITCH_17")},
         &ReportPrintSettings::CharPitch},
        {kPrinterType,
         "REPPROP_PRINTER_TYPE",
         {AppText("REPPROP_TYPE_9PIN"), AppText("REPPROP_TYPE_24PIN")},
         &ReportPrintSettings::PrinterType},
    };
    int row = 0;
    for (const auto& combo : combos) {
        auto* box = named(new QComboBox(this), combo.id);
        box->addItems(combo.items);
        choices->addWidget(new QLabel(AppText(combo.label), this), row, 0);
        choices->addWidget(box, row, 1);
        m_choices.append({box, combo.field});
        ++row;
    }
    layout->addLayout(choices);

    auto* buttons = new QHBoxLayout;
    auto* pageSetup = named(new QPushButton(AppText("REPPROP_PAGE_SETUP"), this), kPageSetup);
    connect(pageSetup, &QPushButton::clicked, this, &CDlgReportProperties::OnPageSetup);
    buttons->addWidget(pageSetup);
    buttons->addStretch();
    auto* ok = named(new QPushButton(AppText("REPPROP_OK"), this), kOk);
    ok->setDefault(true);
    // OK goes to OnOK and not to accept(), so that the port can be tried first and the dialog can
    // end with kConfirmed.
    connect(ok, &QPushButton::clicked, this, &CDlgReportProperties::OnOK);
    buttons->addWidget(ok);
    auto* cancel = named(new QPushButton(AppText("REPPROP_CANCEL"), this), kCancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

// Works through the object names that named() sets; an id without a widget gives null.
QWidget* CDlgReportProperties::Control(int id) const { return findChild<QWidget*>(QString::number(id)); }

void CDlgReportProperties::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_initDone)
        return;
    // A later show event must not run OnInitDialog again, since that would put the old settings
    // over choices not yet read back.
    m_initDone = true;
    OnInitDialog();
}

bool CDlgReportProperties::OnInitDialog()
{
    m_remark->setText(m_PrintSettings.Remark);
    // Any nonzero value shows as checked; readBack stores 1 for it, so a 5 comes back as 1.
    for (const Check& check : m_checks)
        check.box->setChecked(m_PrintSettings.parameter.*check.field != 0);
    m_quickPrint->setChecked(m_QuickPrint != 0);
    // A stored value out of range moves to the nearest item: with the three ports, 7 becomes 2 and
    // -1 becomes 0. std::clamp needs its upper bound not below the lower, so a box must have at
    // least one item.
    for (const Choice& choice : m_choices)
        choice.combo->setCurrentIndex(std::clamp(m_PrintSettings.*choice.field, 0, choice.combo->count() - 1));
    OnQuickPrint();
    return true;
}

void CDlgReportProperties::OnQuickPrint()
{
    for (const Choice& choice : m_choices)
        choice.combo->setEnabled(m_quickPrint->isChecked());
}

void CDlgReportProperties::OnFont(QFont ReportFonts::*font)
{
    // The font dialog works on a converted copy, and the stored font is replaced only when the
    // choice is confirmed.
    QFont shown = FontForDialog(m_PrintSettings.fonts.*font);
    if (ReportDialogs().chooseFont(this, shown))
        m_PrintSettings.fonts.*font = FontFromDialog(shown);
}

void CDlgReportProperties::OnPageSetup()
{
    // This is a reference to the program's printer, not a copy. It gets the current paper and
    // orientation first, so that the page setup starts from them.
    QPrinter& printer = ProgramPrinter();
    printer.setPageSize(ReportPaperSize(m_PrintSettings.PaperSize));
    // Orientation 2 is landscape and any other value is portrait. After a confirmed page setup
    // only 1 or 2 is stored, so a 0 turns into 1 or 2.
    printer.setPageOrientation(m_PrintSettings.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!ReportDialogs().pageSetup(this, printer))
        return;
    const QPageLayout chosen = printer.pageLayout();
    m_PrintSettings.PaperSize = ReportPaperNumber(chosen.pageSize());
    m_PrintSettings.Orientation = chosen.orientation() == QPageLayout::Landscape ? 2 : 1;
}

void CDlgReportProperties::readBack()
{
    m_PrintSettings.Remark = m_remark->text().left(kMaxReportRemark);
    for (const Check& check : m_checks)
        m_PrintSettings.parameter.*check.field = check.box->isChecked() ? 1 : 0;
    m_QuickPrint = m_quickPrint->isChecked() ? 1 : 0;
    // Disabled boxes are read as well, so the quick printing choices are kept while quick printing
    // is off.
    for (const Choice& choice : m_choices)
        m_PrintSettings.*choice.field = choice.combo->currentIndex();
    // The user name has no control here; it is taken from the application context and cut to its
    // limit.
    m_PrintSettings.ReportUserName = App().UserName.left(kMaxReportUserName);
}

void CDlgReportProperties::OnOK()
{
    // Reading back comes first because the port test uses the values just chosen. When the port
    // fails, m_PrintSettings already holds them and a later Cancel does not undo that, so the
    // caller must go by the result.
    readBack();
    if (m_QuickPrint && !QuickPrintPortOpens(m_PrintSettings.PrinterPort)) {
        ShowMessage(App()
                        .GetText(QStringLiteral("REPPROP_PORT_FAILED"))
                        .arg(QuickPrintDevicePath(m_PrintSettings.PrinterPort)));
        return;
    }
    done(kConfirmed);
}
