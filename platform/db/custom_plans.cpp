/*
 * Switches a PostgreSQL session to per-run planning for one object's lifetime: the constructor
 * reads the current mode, then sets the new one, and the destructor puts the old one back.
 */
#include "platform/db/custom_plans.h"

#include "platform/db/zoledb.h"

namespace {

const QString kSetting = QStringLiteral("plan_cache_mode");

// The server's value of the setting; empty on another engine or a server without it.
QString currentPlanMode(CZDataSource& source)
{
    if (source.engine() != DbEngine::PostgreSQL || !source.IsConnect())
        return {};
    CZRowset rs(&source);
    if (!rs.Open(QStringLiteral("SELECT current_setting(?, true)"), QVariantList{kSetting}) || rs.IsEOF())
        return {};
    return rs.value(0).toString();
}

bool setPlanMode(CZDataSource& source, const QString& mode)
{
    CZRowset rs(&source);
    // The false makes the value last for the session instead of ending with the current
    // transaction.
    return rs.Open(QStringLiteral("SELECT set_config(?, ?, false)"), QVariantList{kSetting, mode});
}

}  // namespace

CZCustomPlans::CZCustomPlans(CZDataSource& source) : m_source(source)
{
    const QString before = currentPlanMode(source);
    // If either step fails m_before stays empty, so active() answers false and the destructor
    // changes nothing.
    if (!before.isEmpty() && setPlanMode(source, QStringLiteral("force_custom_plan")))
        m_before = before;
}

CZCustomPlans::~CZCustomPlans()
{
    if (active() && m_source.IsConnect())
        setPlanMode(m_source, m_before);
}
