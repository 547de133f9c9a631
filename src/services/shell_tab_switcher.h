#pragma once
// Lets any screen pick a tab of the main shell (the payment result goes on
// to My courses, the getting-started checklist to Courses). A permanent
// service; each shell attaches itself when it starts and detaches when it
// closes, so a request never reaches a closed shell. A request made while no
// shell is up does nothing: holding it would hand a later shell a tab it
// never asked for, past its sign-in check.
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <optional>

namespace kp {

class ShellTabSwitcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kExploreTab = 1;
    static constexpr int kLearningTab = 2;

    using Select = std::function<void(int tab)>;

    using QObject::QObject;

    // Selects the Courses / My courses tab of the shell: the tab number when
    // a shell took it, none when no shell is up.
    std::optional<int> toExplore() { return select(kExploreTab); }
    std::optional<int> toLearning() { return select(kLearningTab); }
    // For QML: the tab number, or undefined.
    Q_INVOKABLE QVariant explore();
    Q_INVOKABLE QVariant learning();

    // A shell that starts: later requests go to `onSelect`, which is
    // dropped when `shell` is destroyed.
    void attach(QObject *shell, Select onSelect);
    // A shell that closes; nothing happens unless it is the attached one.
    void detach(QObject *shell);

    bool hasShell() const { return m_shell && m_onSelect; }

private:
    std::optional<int> select(int tab);

    QPointer<QObject> m_shell;
    Select m_onSelect;
};

} // namespace kp
