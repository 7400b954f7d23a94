/*
 * Answers the till's output and service calls without doing any work: outputs have empty bodies
 * and checks return at once. Stock is granted for any quantity, a price approval returns false,
 * and the member check gives the value set at construction.
 */
#include "bench/support/quiet_till.h"

void QuietTill::ShowStatus(const QString&) {}
void QuietTill::WriteDisplay(const QByteArray&) {}
void QuietTill::ShowDisplayLabelValue(int, const QString&, const QString&, int) {}
void QuietTill::ClearItemSounds() {}
void QuietTill::QueueItemWord(const QString&) {}
void QuietTill::QueueItemAmountAndWord(double, const QString&) {}
void QuietTill::QueueItemAmount(double) {}
void QuietTill::ShowItemPicture(const QString&) {}
bool QuietTill::CheckStockForSale(const QString&, const QString&, const QString&, const QString&, double)
{
    return true;
}
bool QuietTill::ApprovePriceChange(QString*) { return false; }
void QuietTill::BrowseItem(const QString&, const QString&, const QString&) {}
bool QuietTill::CheckMember() { return m_MembersPass; }
