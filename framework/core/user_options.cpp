/*
 * Tests one option flag by its number; a number outside the loaded flags counts as not held.
 */
#include "framework/core/user_options.h"

#include "framework/core/app_context.h"

bool UserHasOption(const CAppContext& app, int option)
{
    return option >= 1 && option <= int(app.UserOptionFlags.size()) && app.UserOptionFlags[size_t(option - 1)] != 0;
}
