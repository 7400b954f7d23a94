#pragma once
// The promotion question before money is taken: "work out the promotions first?". It is
// asked at most once per bill; once the pass has run, it is not asked again, and a bill
// whose question was answered No is paid and saved as it stands.

class CPosBill;

enum class PromotionAnswer {
    RunPass,         // the pass has run on the bill before, or the cashier answered Yes now
    No,              // the cashier answered No now
    DeclinedEarlier  // answered No before on this bill: go on without the pass
};

PromotionAnswer AskProcessPromotions(CPosBill& bill);
