#pragma once
// The sale screen's item sound queue: item entry queues the item's word, its quantity
// with the unit's word and its amount, and empties the queue before the next entry and
// when the screen closes. No worker speaks from it: the till speaks money only through
// the money-sound thread (money_sound.h), so the queue holds what an item would say.

#include <QString>
#include <memory>
#include <vector>

// One entry of the queue.
struct _SOUND_ITEM {
    enum Kind { kAmountWithCurrency = 0, kAmountBare = 1, kWord = 2 };

    QString m_Text;  // the word of a kWord entry
    double m_Amount = 0.0;
    int m_Kind = kWord;
};

class CSoundJob {
public:
    void QueueWord(const QString& word);
    // The amount said without currency words, then the word.
    void QueueAmountAndWord(double amount, const QString& word);
    // The amount said in baht and satang.
    void QueueAmount(double amount);
    void ClearQueue();
    // Keeps the flag and empties the queue.
    void SetStop(int flag);

    const std::vector<std::unique_ptr<_SOUND_ITEM>>& Items() const { return m_Items; }
    int StopFlag() const { return m_Stop; }

private:
    void Append(int kind, const QString& text, double amount);

    std::vector<std::unique_ptr<_SOUND_ITEM>> m_Items;
    int m_Stop = 0;
};
