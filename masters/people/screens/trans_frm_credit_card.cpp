/*
 * Edits card types as grid lines with a code, a name and a charge. CGridMasterForm gets the table
 * and the layout, and the one thing added here is that the charge column holds a charge word
 * instead of free text.
 */
#include "masters/people/screens/trans_frm_credit_card.h"

#include "framework/forms/typed_field.h"
#include "masters/people/core/grid_master_tables.h"
#include "platform/ui/input_list_wnd.h"

namespace {

// Serves as both the grid column and the value's position in the line, so the two must stay equal.
constexpr int kChargeColumn = 2;

const CGridMasterLayout kCreditCardLayout{10874,
                                          60020,
                                          "21000",
                                          "MasterFrmCreditCardHlp",
                                          {{"CODE", 0.1, kGridText, 999, 0},
                                           {"NAME_DESCRIPTION", 0.5, kGridText, 999, 1},
                                           {"Charge", 0.1, kGridText, 999, kChargeColumn}},
                                          {}};

}  // namespace

CTransFrmCreditCard::CTransFrmCreditCard(QWidget* parent)
    : CGridMasterForm(CreditCardTable(), kCreditCardLayout, parent)
{
}

void CTransFrmCreditCard::SetUpColumns() { HoldsChargeWord(Grid(), kChargeColumn); }
