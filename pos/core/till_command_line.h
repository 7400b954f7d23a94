#pragma once
// The till's command line: turns a typed text, a function key or a payment button into
// one of the till's operations (till_operations.h). The till session owns one; it holds
// no window, so tests drive it with a context of their own.

#include <QString>
#include <Qt>

#include "pos/core/promotion_question.h"
#include "pos/core/till_operations.h"

// What the command line reads and changes of the till session.
class CTillCommandContext {
public:
    virtual ~CTillCommandContext() = default;
    virtual bool IsBillOpen() const = 0;  // a new bill is being entered
    // What the bill leaves to pay as the large display shows it (the bill's outstanding
    // amount at the display's two decimals); 0 or less: nothing to pay.
    virtual double AmountToPay() const = 0;
    virtual bool PromotionsApplied() const = 0;  // the promotion pass ran on this bill
    // The promotion question of the bill (promotion_question.h).
    virtual PromotionAnswer AskProcessPromotions() = 0;
    virtual bool PromotionMode() const = 0;  // typed items become promotion lines
    virtual void SetPromotionMode(bool on) = 0;
    virtual void ShowStatus(const QString& text) = 0;
    virtual void ResetCommandLine() = 0;  // empty the command line and focus it
};

class CTillCommandLine {
public:
    CTillCommandLine(CTillCommandContext& context, const CTillOperations& operations);

    // Enter pressed with the command line's text. False when the command line is to keep
    // its text (nothing typed, or the shift is being closed); true when it is to be
    // emptied and focused.
    bool Enter(const QString& typed);
    // The dispatch of one trimmed text.
    void RunCommand(const QString& text);
    // F2 to F9, F11 and F12; false for every other key, which goes on to the form.
    bool FunctionKey(int key, Qt::KeyboardModifiers modifiers);
    // The cash, card and coupon buttons: the promotion pass first when it has not run.
    void PaymentButton(const CTillOperations::Action& pay);

private:
    // While no bill is being entered (a saved bill is shown) every command is refused
    // with MESS_COMMANDNOT_ACTIVE; false while a bill is open.
    bool RefusedWithoutBill();
    // The promotion question and pass before a payment. False when the payment is not to
    // be taken: the cashier answered No now, or a reward still waits for its goods and the
    // cashier chose not to pay yet.
    bool PromotionsBeforePayment();
    bool RunPromotionPass();
    void ItemListByFindMode();
    void SetMember(const QString& number);  // "**number" or a swiped member card

    CTillCommandContext& m_Context;
    const CTillOperations& m_Operations;
};
