/*
 * Turns typed text, function keys and payment buttons into calls of the till's operations. Typed
 * text goes through Enter to RunCommand, whose tests run in order and stop at the first match, so
 * an item code is simply what no command has claimed. Facts about the bill, such as whether it is
 * open, its amount and the promotion mode, are asked of the context at each step. Payments from
 * any of the three roads end in the same operations, but the promotion pass before them depends on
 * the road taken.
 */
#include "pos/core/till_command_line.h"

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"

namespace {

QString Text(const char* key) { return App().GetText(QString::fromLatin1(key)); }

// An operation that was not supplied is skipped silently, so a till can leave out what it does not
// offer.
void Run(const CTillOperations::Action& action)
{
    if (action)
        action();
}

void Run(const CTillOperations::TextAction& action, const QString& text)
{
    if (action)
        action(text);
}

// A swiped member card carries these two marks around the member's number.
constexpr int kCardFrame = 7;

}  // namespace

CTillCommandLine::CTillCommandLine(CTillCommandContext& context, const CTillOperations& operations)
    : m_Context(context), m_Operations(operations)
{
}

// Returns true when the text was handed to RunCommand, even if that then refused it; false for
// blank input and for closing the shift.
bool CTillCommandLine::Enter(const QString& typed)
{
    if (XIsStringEmpty(typed)) {
        Beep();
        return false;
    }
    const QString text = typed.trimmed();
    // Tested ahead of RunCommand and its open-bill check, so the shift can also be closed while a
    // saved bill is only being shown.
    if (text == QLatin1String("191") || text == QLatin1String("EXIT")) {
        Run(m_Operations.CloseShift);
        return false;
    }
    RunCommand(text);
    return true;
}

// Returns true when payment may go on: nothing waits after the pass, or the cashier answered yes
// to the question. Without a promotion operation nothing can wait.
bool CTillCommandLine::RunPromotionPass()
{
    const bool nothingWaits = m_Operations.ProcessPromotions ? m_Operations.ProcessPromotions() : true;
    if (!nothingWaits && !AskYesNo(Text("MESS_PRICE_RECRIEVE"))) {
        m_Context.ShowStatus(Text("MESS_INPUT_ITEMPROMO"));
        return false;
    }
    return true;
}

void CTillCommandLine::SetMember(const QString& number)
{
    // No number names no customer: an empty one would match a customer stored without one,
    // and it is said as missing, not as a code no customer has.
    if (number.trimmed().isEmpty()) {
        m_Context.ShowStatus(Text("MSG_CUSTOMER_CODE_MISSING"));
        Beep();
        return;
    }
    // The operation gets the number with its "**" mark whichever way it came in: typed "**123" is
    // cut to "123" by RunCommand and marked again here, and a swiped card's number is marked
    // likewise.
    Run(m_Operations.SetMember, QStringLiteral("**") + number);
}

// True lets the payment proceed. A plain No stops this attempt, while DeclinedEarlier lets it
// through without a pass.
bool CTillCommandLine::PromotionsBeforePayment()
{
    switch (m_Context.AskProcessPromotions()) {
    case PromotionAnswer::RunPass:
        return RunPromotionPass();
    case PromotionAnswer::No:
        return false;
    case PromotionAnswer::DeclinedEarlier:
        return true;
    }
    return false;
}

void CTillCommandLine::ItemListByFindMode()
{
    Run(App().posConfig.FindItemMode != 0 ? m_Operations.EnterItemFromBarcodeList : m_Operations.EnterItemFromItemList);
}

// True means refused, so callers return on it. The message and the reset of the command line are
// done here.
bool CTillCommandLine::RefusedWithoutBill()
{
    if (m_Context.IsBillOpen())
        return false;
    ShowMessage(Text("MESS_COMMANDNOT_ACTIVE"));
    m_Context.ResetCommandLine();
    return true;
}

void CTillCommandLine::RunCommand(const QString& text)
{
    if (RefusedWithoutBill())
        return;
    // Leaving the promotion mode must be tested before the mode's own branch below, which would
    // otherwise take "022-" as a promotion item.
    if (text.contains(QLatin1String("022-"))) {
        if (AskYesNo(Text("MESS_ITEM_MODE"))) {
            m_Context.SetPromotionMode(false);
            m_Context.ShowStatus(Text("MESS_KEY_IN"));
        }
        return;
    }
    if (text.startsWith(QLatin1Char('#'))) {
        Run(m_Operations.ShowMemberList);
        return;
    }

    // Only a pointer to the operation is chosen here, so that the four payment codes share the
    // promotion step before it is run.
    const CTillOperations::Action* payment = nullptr;
    if (text == QLatin1String("04"))
        payment = &m_Operations.PayCash;
    else if (text == QLatin1String("05"))
        payment = &m_Operations.PayCard;
    else if (text == QLatin1String("06"))
        payment = &m_Operations.PayCoupon;
    else if (text == QLatin1String("09"))
        payment = &m_Operations.OpenTender;
    if (payment) {
        // A bill with a total runs the promotion pass before every payment, asking first
        // while the pass has not run (once: after a No the bill is paid without it); an
        // empty bill runs it once without asking.
        if (m_Context.AmountToPay() > 0.0) {
            if (!PromotionsBeforePayment())
                return;
        } else if (!m_Context.PromotionsApplied() && m_Operations.ProcessPromotions) {
            m_Operations.ProcessPromotions();
        }
        Run(*payment);
        return;
    }
    // Finishing has no promotion step of its own; only the payment codes above run one.
    if (text == QLatin1String("07")) {
        Run(m_Operations.FinishSale);
        return;
    }
    if (text == QLatin1String("08")) {
        Run(m_Operations.ItemDetail);
        return;
    }

    // While the mode is on, this branch takes all text that got this far, so codes below it such
    // as "00" or "99" are entered as promotion items until "022-" ends the mode.
    if (text.contains(QLatin1String("022+")) || m_Context.PromotionMode()) {
        const QString modeText = Text("MESS_PROMOTION_MODE");
        if (!m_Context.PromotionMode() && !AskYesNo(modeText))
            return;
        m_Context.ShowStatus(modeText);
        m_Context.SetPromotionMode(true);
        Run(m_Operations.EnterPromotionItem, text);
        // Shown a second time so that the mode text stands again after any status the operation
        // may have set.
        m_Context.ShowStatus(modeText);
        return;
    }
    if (text.startsWith(QLatin1Char('?'))) {
        Run(m_Operations.EnterItemFromItemList);
        return;
    }
    // These codes are compared whole, so "02", "021", "03" and "030" do not catch one another and
    // their order is free.
    if (text == QLatin1String("00"))
        return Run(m_Operations.NewBill);
    if (text == QLatin1String("01"))
        return Run(m_Operations.ShowSalespersonList);
    if (text == QLatin1String("02"))
        return ItemListByFindMode();
    if (text == QLatin1String("021"))
        return Run(m_Operations.SearchAndEnterItems);
    if (text == QLatin1String("03"))
        return Run(m_Operations.ShowMemberList);
    if (text == QLatin1String("030"))
        return Run(m_Operations.OpenBillCustomer);

    // From here on an old status text is cleared first, so a message from the operation is not
    // mistaken for an earlier one.
    m_Context.ShowStatus(QString());
    if (text == QLatin1String("99"))
        return Run(m_Operations.HoldBill);
    if (text == QLatin1String("*99"))
        return Run(m_Operations.ShowHeldBills);
    // Tested before "++", so text that starts with "**" is a member number even if it also
    // contains "++".
    if (text.startsWith(QLatin1String("**")))
        return SetMember(text.mid(2));
    if (text.contains(QLatin1String("++")))
        return Run(m_Operations.SetSalesperson, text);

    // Lower case lets the card marks match however the reader sends them; an item code is also
    // passed on in lower case.
    const QString lower = text.toLower();
    if (lower.contains(QLatin1String("c110020")) && lower.contains(QLatin1String("?053100"))) {
        // The cut goes by length, not by where the marks were found, so they must be the first and
        // last seven characters: "c11002012345?053100" has 19, which leaves the 5 of "12345". Both
        // marks together take 14, so the length cannot fall below 0, and a card with nothing
        // between them gives an empty number, which SetMember refuses.
        const QString number = lower.mid(kCardFrame, lower.size() - 2 * kCardFrame);
        return SetMember(number);
    }
    Run(m_Operations.EnterItem, lower);
}

// Returns true when the key was dealt with, which includes a refused one; false leaves it to the
// caller.
bool CTillCommandLine::FunctionKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    // A bill that is only shown takes no key that works on a bill; the entry mode, the
    // held bills and the receipt stay at hand.
    const bool worksOnBill = (key >= Qt::Key_F2 && key <= Qt::Key_F5) || key == Qt::Key_F9 || key == Qt::Key_F11 ||
                             (key == Qt::Key_F8 && ctrl);
    if (worksOnBill && RefusedWithoutBill())
        return true;
    switch (key) {
    case Qt::Key_F2:
        Run(m_Operations.ShowSalespersonList);
        return true;
    case Qt::Key_F3:
        Run(m_Operations.ShowMemberList);
        return true;
    case Qt::Key_F4:
        if (ctrl)
            Run(m_Operations.SearchAndEnterItems);
        else
            ItemListByFindMode();
        return true;
    case Qt::Key_F5:
        // Ctrl+F5 applies the pending promotions and then runs the pass as well. Ctrl+Shift+F5
        // only applies them, and Shift+F5 does nothing but is still taken.
        if (ctrl)
            Run(m_Operations.ApplyPendingPromotions);
        if (!shift && m_Operations.ProcessPromotions)
            m_Operations.ProcessPromotions();
        return true;
    case Qt::Key_F6:
    case Qt::Key_F7:
        if (m_Operations.SetEntryMode)
            m_Operations.SetEntryMode(key == Qt::Key_F6 ? 0 : 1);
        return true;
    case Qt::Key_F8:
        // Ctrl+F8 works on the open bill and was checked above; plain F8 only lists held bills, so
        // it needs none.
        Run(ctrl ? m_Operations.HoldBill : m_Operations.ShowHeldBills);
        return true;
    case Qt::Key_F9:
        Run(m_Operations.OpenTender);
        return true;
    case Qt::Key_F11:
        Run(m_Operations.FinishSale);
        return true;
    case Qt::Key_F12:
        Run(m_Operations.ReprintReceipt);
        return true;
    default:
        return false;
    }
}

void CTillCommandLine::PaymentButton(const CTillOperations::Action& pay)
{
    if (RefusedWithoutBill())
        return;
    // Once the pass has been applied the button pays directly, whereas a typed payment code goes
    // through it again for a bill with a total. The amount is not looked at here, so an empty bill
    // is asked about too.
    if (!m_Context.PromotionsApplied() && !PromotionsBeforePayment())
        return;
    Run(pay);
}
