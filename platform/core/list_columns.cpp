/*
 * Turns a column description into ListColumn entries, and stored alignment numbers into Qt
 * alignments.
 */
#include "platform/core/list_columns.h"

#include "platform/core/ui_texts.h"

#include <QStringList>

QList<ListColumn> ParseListColumns(const QString& description)
{
    QList<ListColumn> columns;
    for (const QString& entry : description.split(u'^', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(u',');
        ListColumn column;
        column.caption = parts.value(0).trimmed();
        const qsizetype dollar = column.caption.indexOf(u'$');
        // Needs at least one character before the "$": "CODE_ID$Code" gives key CODE_ID and
        // default Code, while "$Code" stays as written.
        if (dollar > 0)
            column.caption = UiText(column.caption.left(dollar), column.caption.mid(dollar + 1));
        column.field = parts.value(1).trimmed();
        bool ok = false;
        const int width = parts.value(2).trimmed().toInt(&ok);
        // Zero and negative widths keep the 100 too.
        if (ok && width > 0)
            column.width = width;
        if (!column.field.isEmpty())
            columns << column;
    }
    return columns;
}

Qt::Alignment AlignmentOf(int value)
{
    switch (value) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}
