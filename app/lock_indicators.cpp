/*
 * Shows three lock key states as labels that are filled or blank. Each label carries its text as a
 * property, so switching it off loses nothing. A timer and an application-wide event filter both
 * end in UpdateIndicators, which reads all three keys anew. Until TranslateIndicators has run, the
 * labels have no text to show.
 */
#include "app/lock_indicators.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include "framework/core/text_tables.h"
#include "platform/core/ui_services.h"

namespace {

// The machine tells no program when a lock key changes while another window has the
// keyboard, so the states are read again this often.
constexpr int kRefreshMilliseconds = 250;
constexpr char kLitText[] = "indicatorText";

QLabel* indicator(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

void setLitText(QLabel* label, const QString& text)
{
    label->setProperty(kLitText, text);
    // As wide as its text, lit or not, so the status bar does not shift.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 8);
}

void showLit(QLabel* label, bool on) { label->setText(on ? label->property(kLitText).toString() : QString()); }

}  // namespace

CLockIndicators::CLockIndicators(QWidget* parent)
    : QWidget(parent), m_caps(indicator(this)), m_num(indicator(this)), m_scroll(indicator(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (QLabel* label : {m_caps, m_num, m_scroll})
        row->addWidget(label);
    auto* refresh = new QTimer(this);
    connect(refresh, &QTimer::timeout, this, &CLockIndicators::UpdateIndicators);
    refresh->start(kRefreshMilliseconds);
    // Installed on the application, so key releases in its other windows are seen too; Qt drops
    // the filter when this object is destroyed.
    qApp->installEventFilter(this);
}

void CLockIndicators::TranslateIndicators(const TextTables& texts)
{
    setLitText(m_caps, texts.GetText(QStringLiteral("INDICATOR_CAPS")));
    setLitText(m_num, texts.GetText(QStringLiteral("INDICATOR_NUM")));
    setLitText(m_scroll, texts.GetText(QStringLiteral("INDICATOR_SCROLL")));
    // setLitText only stores the texts, so a lit label would keep the old language until the next
    // refresh.
    UpdateIndicators();
}

void CLockIndicators::UpdateIndicators()
{
    const LockKeyStates keys = LockKeys();
    showLit(m_caps, keys.caps);
    showLit(m_num, keys.num);
    showLit(m_scroll, keys.scroll);
}

bool CLockIndicators::eventFilter(QObject* watched, QEvent* event)
{
    // The zero delay reads the keys after this event has been dealt with, and the event itself is
    // passed on.
    if (event->type() == QEvent::KeyRelease)
        QTimer::singleShot(0, this, &CLockIndicators::UpdateIndicators);
    return QWidget::eventFilter(watched, event);
}
