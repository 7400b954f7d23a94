/*
 * Chooses the answer from two flags kept on the bill and puts the question only while both are
 * clear.
 */
#include "pos/core/promotion_question.h"

#include "framework/core/message_keys.h"
#include "pos/core/pos_bill.h"

PromotionAnswer AskProcessPromotions(CPosBill& bill)
{
    if (bill.PromotionsApplied)
        return PromotionAnswer::RunPass;
    if (bill.PromotionQuestionAsked)
        return PromotionAnswer::DeclinedEarlier;
    // Set before asking, so a No is remembered as DeclinedEarlier.
    bill.PromotionQuestionAsked = true;
    return AskByKey(QStringLiteral("MESS_PROCESS_PROMOTION")) ? PromotionAnswer::RunPass : PromotionAnswer::No;
}
