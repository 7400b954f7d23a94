/*
 * Carries the report options between a settings block and a panel of check boxes, and turns a
 * press of Start or Test into a statement. Settings may arrive before or after the panel is built:
 * the panel reads the block when it is made, and later settings refresh its boxes. Start and Test
 * both read the boxes back first, so the virtual check and builder work on what the user sees.
 */
#include "platform/preview/base_report_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include "platform/core/message_service.h"
#include "platform/core/ui_texts.h"

namespace {

// Puts the widget where the frame is (in the frame's layout when it has one) and hides
// the frame.
void placeOver(QWidget* frame, QWidget* widget)
{
    QWidget* parent = frame->parentWidget();
    // Giving a widget a new parent leaves it hidden, which is why show() comes last.
    widget->setParent(parent);
    // replaceWidget hands back the frame's old layout item, which the caller must delete; the
    // frame itself lives on, hidden. Null means no layout holds the frame, and its geometry is
    // copied instead.
    QLayoutItem* replaced = parent && parent->layout() ? parent->layout()->replaceWidget(frame, widget) : nullptr;
    if (replaced != nullptr)
        delete replaced;
    else
        widget->setGeometry(frame->geometry());
    frame->hide();
    widget->show();
}

}  // namespace

CBaseReportDialog::CBaseReportDialog(int templateId, QWidget* parent) : CBaseDialog(templateId, parent) {}

void CBaseReportDialog::SetPrintSettings(const ReportPrintSettings& settings)
{
    m_settings = settings;
    // The block is already copied; this call is for the check boxes, which would otherwise keep
    // the old options and write them back at Start.
    SetRepParameter(settings.parameter);
}

void CBaseReportDialog::SetRepParameter(const CRepParameter& parameter)
{
    m_settings.parameter = parameter;
    for (const OptionBox& option : m_options)
        option.box->setChecked(m_settings.parameter.*option.field != 0);
}

void CBaseReportDialog::OnRepStart()
{
    // Must come before the check and the builder, which may read the options. After a refusal the
    // block keeps the new options while the kept statement stays as it was.
    UpdateReportValue();
    if (!CheckReportCondition())
        return;
    m_script = BuildSQLScript();
    accept();
}

void CBaseReportDialog::OnTestSQL()
{
    // The range check is not run here, and the statement stays local, so GetSQLScript is
    // unaffected by a test.
    UpdateReportValue();
    const CReportStatement statement = BuildSQLScript();
    if (statement.isEmpty()) {
        ShowMessage(UiText(QStringLiteral("REPCTL_NO_STATEMENT"), QStringLiteral("The report builds no statement.")));
        return;
    }
    ShowMessage(UiText(QStringLiteral("REPCTL_TEST_STATEMENT"),
                       QStringLiteral("The report's statement, its values written in for reading:")) +
                QStringLiteral("\n\n") + StatementForReading(statement));
}

bool CBaseReportDialog::CheckReportCondition() { return true; }

bool CBaseReportDialog::InitRepExamPicture(QWidget* frame, const QString& jpegPath)
{
    if (frame == nullptr)
        return false;
    const QString path = QDir(folder()).filePath(jpegPath);  // an absolute path stays as it is
    QPixmap picture;
    if (!picture.load(path, "JPEG"))
        return false;
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("RepExamPicture"));
    label->setAlignment(Qt::AlignCenter);
    // Scaled once, to the frame's size at this moment: an 800x600 picture in a 200x200 frame
    // becomes 200x150, centred.
    label->setPixmap(picture.scaled(frame->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    placeOver(frame, label);
    return true;
}

void CBaseReportDialog::InitExCondition(QWidget* frame)
{
    // A second call does nothing, since two panels would hold rival boxes for the same fields.
    if (frame == nullptr || !m_options.isEmpty())
        return;
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("RepExCondition"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* key;
        const char* fallback;
        int CRepParameter::*field;
    } options[] = {
        {"REPCTL_PRINT_CONDITIONS", "Print the conditions", &CRepParameter::printConditions},
        {"REPCTL_PAGE_NUMBERS", "Print page numbers", &CRepParameter::showPageNumbers},
        {"REPCTL_PRINT_DATE", "Print the date", &CRepParameter::showDate},
        {"REPCTL_VERTICAL_LINES", "Lines between the columns", &CRepParameter::verticalLines},
        {"REPCTL_PROGRAM_LAYOUT", "Use the program's layout", &CRepParameter::useProgramLayout},
    };
    for (const auto& option : options) {
        auto* box = new QCheckBox(UiText(QLatin1String(option.key), QLatin1String(option.fallback)), panel);
        box->setChecked(m_settings.parameter.*option.field != 0);
        column->addWidget(box);
        m_options.append({box, option.field});
    }
    column->addStretch();
    placeOver(frame, panel);
}

CReportStatement CBaseReportDialog::BuildSQLScript() { return {}; }

void CBaseReportDialog::UpdateReportValue()
{
    // Any nonzero option shows as checked and comes back as 1, so a 2 does not survive. Without a
    // panel the list is empty and the block stays untouched.
    for (const OptionBox& option : m_options)
        m_settings.parameter.*option.field = option.box->isChecked() ? 1 : 0;
}
