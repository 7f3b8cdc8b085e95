#include "ConsentedDesktopBinding.h"

#include "SettingsStore.h"

ConsentedDesktopBinding::ConsentedDesktopBinding(std::unique_ptr<KeyGrabber> desktop, QString desktopName,
                                                 SettingsStore& store)
    : m_desktop(std::move(desktop)), m_desktopName(std::move(desktopName)), m_store(store)
{
    if (m_desktop)
        connect(m_desktop.get(), &KeyGrabber::released, this, &KeyGrabber::released);
}

bool ConsentedDesktopBinding::agreed() const
{
    return m_store.boolValue(agreedKey).value_or(false);
}

void ConsentedDesktopBinding::agree()
{
    m_store.setBool(agreedKey, true);
}

KeyGrabber::Result ConsentedDesktopBinding::grab(QKeyCombination combination)
{
    if (binds())
        return m_desktop->grab(combination);
    // Not bound by the program, but not named as the one to bind either where the
    // desktop would let its own binding win.
    return isTakenElsewhere(combination) ? Result::Taken : Result::Grabbed;
}

void ConsentedDesktopBinding::ungrab(QKeyCombination combination)
{
    if (binds())
        m_desktop->ungrab(combination);
}

std::optional<QString> ConsentedDesktopBinding::holderOf(QKeyCombination combination)
{
    return m_desktop ? m_desktop->holderOf(combination) : std::nullopt;
}

bool ConsentedDesktopBinding::isTakenElsewhere(QKeyCombination combination)
{
    // Asked of the desktop even before the user agreed: the recorder and the tour
    // should not offer what it would refuse.
    return m_desktop && m_desktop->isTakenElsewhere(combination);
}
