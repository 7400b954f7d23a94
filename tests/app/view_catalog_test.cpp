// The view catalogue: every screen the features register is catalogued, and every
// catalogued class has its screen.

#include <gtest/gtest.h>

#include "app/register_all_screens.h"
#include "app/view_catalog.h"
#include "framework/forms/view_registry.h"

namespace {

TEST(ViewCatalog, EveryRegisteredScreenIsACataloguedClass)
{
    CViewRegistry views;
    RegisterAllScreens(views);
    ASSERT_FALSE(views.ClassNames().isEmpty());
    for (const QString& name : views.ClassNames())
        EXPECT_NE(FindViewClass(name), nullptr) << name.toStdString();
}

TEST(ViewCatalog, EveryCataloguedClassIsRegistered)
{
    CViewRegistry views;
    RegisterAllScreens(views);
    const QStringList registered = views.ClassNames();
    for (const ViewClassInfo& info : ViewCatalog())
        EXPECT_TRUE(registered.contains(QString::fromLatin1(info.className))) << info.className;
}

}  // namespace
