#pragma once
// Puts the saving of a sale on the sale screen: "07", F11 and the end of every confirmed
// payment reach the screen's finish-sale operation, which checks the bill is paid and
// saves it with the screen as its host.

class CPOSFrm1;

void InstallSaleSaving(CPOSFrm1& screen);
