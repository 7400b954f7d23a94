/*
 * Builds one saver over the screen's sale and payment; the lambda's shared pointer keeps it alive
 * after the function returns.
 */
#include "pos/screens/sale_save_operations.h"

#include <memory>

#include "pos/screens/pos_frm1.h"
#include "pos/core/sale_saver.h"

void InstallSaleSaving(CPOSFrm1& screen)
{
    auto saver = std::make_shared<CSaleSaver>(screen.Sale(), screen.Payment(), screen, screen, screen);
    screen.Operations().FinishSale = [saver] { saver->FinishSale(); };
}
