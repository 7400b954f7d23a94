/*
 * Asks the X server first and falls back to the keyboard lights when there is no X11 display or
 * the server has no Caps Lock indicator.
 */
#include "platform/ui/lock_key_states.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <optional>

#include <X11/XKBlib.h>

namespace {

// The indicator of the X keyboard named so; nullopt when the server has none by that name.
std::optional<bool> xIndicator(Display* display, const char* name)
{
    // True looks up an existing atom only, so an unknown name gives None instead of being created
    // on the server.
    const Atom atom = XInternAtom(display, name, True);
    Bool on = False;
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on == True;
}

std::optional<LockKeyStates> xLockKeys()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    // Caps Lock decides whether the X answer counts at all; a missing Num Lock or Scroll Lock
    // merely reads as off.
    const std::optional<bool> caps = xIndicator(display, "Caps Lock");
    if (!caps)
        return std::nullopt;
    return LockKeyStates{*caps, xIndicator(display, "Num Lock").value_or(false),
                         xIndicator(display, "Scroll Lock").value_or(false)};
}

// Any keyboard light of the kind ("capslock", "numlock", "scrolllock") that is lit.
bool ledLit(const QString& kind)
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    for (const QString& name : leds.entryList({QStringLiteral("*::") + kind}, QDir::Dirs | QDir::System)) {
        // A brightness file that cannot be opened or holds no number counts as unlit, and one lit
        // keyboard is enough.
        QFile brightness(leds.filePath(name + QStringLiteral("/brightness")));
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

}  // namespace

LockKeyStates MachineLockKeys()
{
    if (const std::optional<LockKeyStates> x = xLockKeys())
        return *x;
    return {ledLit(QStringLiteral("capslock")), ledLit(QStringLiteral("numlock")),
            ledLit(QStringLiteral("scrolllock"))};
}
