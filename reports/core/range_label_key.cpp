/*
 * Chooses between a range's two pairs of keys; it answers a key, not its text.
 */
#include "reports/core/range_label_key.h"

QString RangeLabelKey(const ReportRange& range, bool to)
{
    const QString& label = to ? range.toLabelKey : range.fromLabelKey;
    if (!label.isEmpty())
        return label;
    return to ? range.toKey : range.fromKey;
}
