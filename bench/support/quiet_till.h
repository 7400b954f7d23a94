#pragma once
// A till for benchmarks: it shows nothing, opens nothing and lets every check pass, so
// that only the work under measure is timed.

#include "pos/core/till_output.h"
#include "pos/core/till_services.h"

class QuietTill : public CTillOutput, public CTillServices {
public:
    // membersPass: what the member check answers (a bench that earns points needs a member).
    explicit QuietTill(bool membersPass = false) : m_MembersPass(membersPass) {}

    void ShowStatus(const QString&) override;
    void WriteDisplay(const QByteArray&) override;
    void ShowDisplayLabelValue(int, const QString&, const QString&, int) override;
    void ClearItemSounds() override;
    void QueueItemWord(const QString&) override;
    void QueueItemAmountAndWord(double, const QString&) override;
    void QueueItemAmount(double) override;
    void ShowItemPicture(const QString&) override;
    bool CheckStockForSale(const QString&, const QString&, const QString&, const QString&, double) override;
    bool ApprovePriceChange(QString*) override;
    void BrowseItem(const QString&, const QString&, const QString&) override;
    bool CheckMember() override;

private:
    bool m_MembersPass;
};
