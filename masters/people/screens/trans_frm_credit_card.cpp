#include "masters/people/screens/trans_frm_credit_card.h"

#include "masters/people/core/grid_master_tables.h"
#include "platform/ui/input_list_wnd.h"

namespace {

const CGridMasterLayout kCreditCardLayout{10874,
                                          60020,
                                          "21000",
                                          "MasterFrmCreditCardHlp",
                                          {{"CODE", 0.1, kGridText, 999, 0},
                                           {"NAME_DESCRIPTION", 0.5, kGridText, 999, 1},
                                           {"Charge", 0.1, kGridText, 999, 2}},
                                          {}};

}  // namespace

CTransFrmCreditCard::CTransFrmCreditCard(QWidget* parent)
    : CGridMasterForm(CreditCardTable(), kCreditCardLayout, parent)
{
}
