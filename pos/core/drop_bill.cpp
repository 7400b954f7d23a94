/*
 * Asks the cashier only when some line is not voided; an empty or fully voided bill passes without
 * a question.
 */
#include "pos/core/drop_bill.h"

#include <algorithm>

#include "framework/core/message_keys.h"
#include "pos/core/pos_bill.h"

bool ConfirmDroppingBill(const CPosBill& bill)
{
    const auto& lines = bill.lines();
    const bool live =
        std::any_of(lines.begin(), lines.end(), [](const CPosBillLine& line) { return !line.IsVoided(); });
    return !live || AskByKey(QStringLiteral("MSG_DROP_BILL"));
}
