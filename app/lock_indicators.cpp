#include "app/lock_indicators.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include "framework/core/app_context.h"
#include "platform/core/ui_services.h"

namespace {

// The machine tells no program when a lock key changes while another window has the
// keyboard, so the states are read again this often.
constexpr int kRefreshMilliseconds = 250;

QLabel* indicator(QWidget* parent, const char* key)
{
    auto* label = new QLabel(parent);
    label->setProperty("indicatorText", AppText(key));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // As wide as its text, lit or not, so the status bar does not shift.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(AppText(key)) + 8);
    return label;
}

void showLit(QLabel* label, bool on) { label->setText(on ? label->property("indicatorText").toString() : QString()); }

}  // namespace

CLockIndicators::CLockIndicators(QWidget* parent)
    : QWidget(parent),
      m_caps(indicator(this, "INDICATOR_CAPS")),
      m_num(indicator(this, "INDICATOR_NUM")),
      m_scroll(indicator(this, "INDICATOR_SCROLL"))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (QLabel* label : {m_caps, m_num, m_scroll})
        row->addWidget(label);
    auto* refresh = new QTimer(this);
    connect(refresh, &QTimer::timeout, this, &CLockIndicators::UpdateIndicators);
    refresh->start(kRefreshMilliseconds);
    qApp->installEventFilter(this);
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
    if (event->type() == QEvent::KeyRelease)
        QTimer::singleShot(0, this, &CLockIndicators::UpdateIndicators);
    return QWidget::eventFilter(watched, event);
}
