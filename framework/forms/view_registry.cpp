/*
 * Keeps one factory for each class name and calls it to build the view asked for.
 */
#include "framework/forms/view_registry.h"

void CViewRegistry::Register(const QString& className, ViewFactory factory)
{
    m_factories.insert(className, std::move(factory));
}

QWidget* CViewRegistry::Create(const QString& className, const ViewHost& host) const
{
    const auto it = m_factories.constFind(className);
    // The stored factory is called unchecked, so register no empty one.
    return it != m_factories.constEnd() ? (*it)(host) : nullptr;
}
