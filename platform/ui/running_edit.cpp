/*
 * Offers a document number taken from the table named in SetOption and checks the shown number
 * against the stored ones. SetOption has to come first: without a source the offer is empty and
 * nothing counts as a duplicate.
 */
#include "platform/ui/running_edit.h"

#include "platform/core/message_service.h"
#include "platform/core/running_number.h"
#include "platform/core/ui_services.h"
#include "platform/core/ui_texts.h"

CKRunningEdit::CKRunningEdit(QWidget* parent) : CKMergeEdit(parent) {}

void CKRunningEdit::SetOption(CZDataSource* source, const QString& table, const QString& format,
                              const QStringList& groups, const QString& column)
{
    m_source = source;
    m_table = table;
    m_format = format;
    m_groups = groups;
    m_column = column;
}

QString CKRunningEdit::NextNumber() const
{
    if (!m_source)
        return {};
    const QDate date = m_runDate.isValid() ? m_runDate : CurrentDateTime().date();
    // value(0) gives an empty text when the list has no groups, where at(0) would be out of range.
    return NextRunningNumber(*m_source, m_table, m_column, m_format, date, CompanyYearType(), m_groups.value(0));
}

// Call it on this type: the base's method is not virtual, so through a base pointer the field
// would be emptied without a new number.
void CKRunningEdit::ClearData()
{
    CKMergeEdit::ClearData();
    m_checkDuplicate = true;
    SetData(NextNumber());
}

bool CKRunningEdit::IsDuplicate() const
{
    // The flag and the source are tested first, so a loaded document costs no query; blanks around
    // the typed number do not hide a duplicate.
    return m_checkDuplicate && m_source && IsRunningNumberUsed(*m_source, m_table, m_column, GetData().trimmed());
}

bool CKRunningEdit::RefuseDuplicate()
{
    if (!IsDuplicate())
        return false;
    ShowMessage(UiText(QStringLiteral("UICTL_CODE_USED"), QStringLiteral("This code is already used.")));
    setFocus();
    return true;
}
