/*
 * Builds the showList hook, which fills a new list dialog on each call and shows it modally.
 */
#include "posting/screens/pos_info_hook.h"

#include "framework/forms/dlg_pos_info.h"

decltype(CPosPostHooks::showList) PosInfoListHook(QWidget* parent, const PosInfoRunner& runner)
{
    // The runner is copied into the hook, but parent stays a plain pointer and must outlive it.
    return [parent, runner](const QString& caption, const QString& note, const QString& titles, const QString& widths,
                            const QStringList& rows) {
        CDlgPosInfo list(parent);
        list.m_Caption = caption;
        list.m_Note = note;
        list.m_ColumnTitles = titles;
        list.m_ColumnWidths = widths;
        list.m_Rows = rows;
        if (runner)
            runner(list);
        else
            list.exec();
    };
}
