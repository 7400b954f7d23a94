/*
 * Fills the queue through Append, which keeps entries in the order of the calls; the queue owns
 * them, so ClearQueue also frees them.
 */
#include "platform/device/sound_job.h"

void CSoundJob::QueueWord(const QString& word) { Append(_SOUND_ITEM::kWord, word, 0.0); }

void CSoundJob::QueueAmountAndWord(double amount, const QString& word)
{
    Append(_SOUND_ITEM::kAmountBare, QString(), amount);
    Append(_SOUND_ITEM::kWord, word, 0.0);
}

void CSoundJob::QueueAmount(double amount) { Append(_SOUND_ITEM::kAmountWithCurrency, QString(), amount); }

void CSoundJob::ClearQueue() { m_Items.clear(); }

// Any flag value empties the queue, 0 included.
void CSoundJob::SetStop(int flag)
{
    m_Stop = flag;
    ClearQueue();
}

void CSoundJob::Append(int kind, const QString& text, double amount)
{
    auto item = std::make_unique<_SOUND_ITEM>();
    item->m_Kind = kind;
    item->m_Text = text;
    item->m_Amount = amount;
    m_Items.push_back(std::move(item));
}
