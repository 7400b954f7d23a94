/*
 * Works out the parts of a report frame that a descriptor leaves to rules: the title's text, the
 * edit of a range and the dialog row it stands on. Declared edits and rows win, and a range
 * without one falls back on its kind or its position. The builders at the end fill a RangeEdit for
 * descriptors to declare.
 */
#include "reports/core/report_frame.h"

#include "framework/core/app_context.h"
#include "platform/core/menu_mnemonics.h"

QString ReportTitleText(const ReportTitle& title)
{
    // Menu texts carry the menu's mnemonic marks, which a title does not show; a report
    // titled by a key often takes its menu entry's text.
    switch (title.form) {
    case ReportTitle::Form::MenuIds:
        return WithoutMnemonics(App().GetTextById(title.groupId)) + u'-' +
               WithoutMnemonics(App().GetText(title.itemId));
    case ReportTitle::Form::MenuIdKeys:
        return WithoutMnemonics(App().GetText(title.groupId)) + QStringLiteral(" - ") +
               WithoutMnemonics(App().GetText(title.itemId));
    case ReportTitle::Form::Key:
        break;
    }
    return WithoutMnemonics(App().GetText(title.key));
}

RangeEdit DefaultRangeEdit(RangeKind kind)
{
    switch (kind) {
    case RangeKind::Date:
        return {RangeEditKind::Date};
    case RangeKind::Quantity:
    case RangeKind::Amount:
        return {RangeEditKind::Number};
    case RangeKind::Cashier:
        return {RangeEditKind::CodeTable, {}, {}, QStringLiteral("SELECT * FROM KXSale")};
    case RangeKind::Code:
    case RangeKind::Integer:
        break;
    }
    return {RangeEditKind::Link};
}

RangeEdit RangeEditOf(const ReportDialogFrame& frame, int range)
{
    if (range >= 0 && range < frame.edits.size())
        return frame.edits[range];
    // value() answers a default range for a position outside the query, whose kind is Code, so the
    // result is a Link edit rather than a failed access.
    return DefaultRangeEdit(frame.query.ranges.value(range).kind);
}

int RangeRowOf(const ReportDialogFrame& frame, int range)
{
    const qsizetype row = frame.rowOrder.indexOf(range);
    // Ranges left out of the order go below it, spaced by their own position so that no two share
    // a row: with the order {2, 0}, range 0 gets row 1, range 1 gets row 3 and range 3 gets row 5.
    return row >= 0 ? int(row) : int(frame.rowOrder.size()) + range;
}

RangeEdit LinkRangeEdit(const char* browseConfig)
{
    RangeEdit edit{RangeEditKind::Link};
    edit.browseConfig = QLatin1String(browseConfig);
    return edit;
}

RangeEdit CodeTableRangeEdit(const char* select, const char* columns)
{
    RangeEdit edit{RangeEditKind::CodeTable};
    edit.codeTableSql = QLatin1String(select);
    edit.columns = QLatin1String(columns);
    return edit;
}

RangeEdit CodeTableLookUpRangeEdit(const char* select, const char* columns, const char* browseConfig,
                                   const char* chosenColumn)
{
    // The browse list set on top of a CodeTable edit is what gives the drop-down its look-up
    // button.
    RangeEdit edit = CodeTableRangeEdit(select, columns);
    edit.browseConfig = QLatin1String(browseConfig);
    edit.chosenColumn = QLatin1String(chosenColumn);
    return edit;
}
