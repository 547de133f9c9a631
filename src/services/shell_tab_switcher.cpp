/*
 * Passes a tab number to the attached shell's callback and returns the same number; with no shell
 * up, callers get an empty result.
 */
#include "services/shell_tab_switcher.h"

namespace kp {

std::optional<int> ShellTabSwitcher::select(int tab)
{
    if (!hasShell())
        return std::nullopt;
    // A copy: the callback may close the shell and detach it.
    const Select onSelect = m_onSelect;
    onSelect(tab);
    return tab;
}

QVariant ShellTabSwitcher::explore()
{
    const auto tab = toExplore();
    return tab ? QVariant(*tab) : QVariant();
}

QVariant ShellTabSwitcher::learning()
{
    const auto tab = toLearning();
    return tab ? QVariant(*tab) : QVariant();
}

void ShellTabSwitcher::attach(QObject *shell, Select onSelect)
{
    m_shell = shell;
    m_onSelect = std::move(onSelect);
}

void ShellTabSwitcher::detach(QObject *shell)
{
    // A shell that closes after another has attached must not drop the newer one's callback.
    if (!shell || m_shell != shell)
        return;
    m_shell = nullptr;
    m_onSelect = nullptr;
}

} // namespace kp
