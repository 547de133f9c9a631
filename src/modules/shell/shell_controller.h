#pragma once
// The main shell ("/shell"): four tab views side by side and the sidebar that
// picks one. Home and Courses are open to guests; My courses and My account
// ask for a sign-in first. It also carries the session as the shell shows it
// (the user, the configuration, the unread counter: ShellHost).
//
// The shell knows no feature: the route's binding makes the tab controllers
// and names their screens.
#include "modules/common/shell_host.h"

#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <QVariant>
#include <QVariantList>

namespace kp {

// One tab view: its controller and its screen. A permanent controller may go
// before the shell does (the registry's shutdown), hence the guard.
struct ShellTab {
    QPointer<Controller> controller;
    QUrl screen;
};

class ShellController : public kp::ShellHost {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    // (icon, selectedIcon, label phrase) per tab, in sidebar order.
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    // The screen of each tab view, in tab order.
    Q_PROPERTY(QList<QUrl> tabScreens READ tabScreens CONSTANT)
    Q_PROPERTY(kp::Controller *homeController READ homeController CONSTANT)
    Q_PROPERTY(kp::Controller *exploreController READ exploreController CONSTANT)
    Q_PROPERTY(kp::Controller *myLearningController READ myLearningController CONSTANT)
    // The account tab's controller: made with the shell, closed with it.
    Q_PROPERTY(kp::Controller *accountController READ accountController CONSTANT)
    // On while the lesson player shows: the sidebar steps aside.
    Q_PROPERTY(bool viewingMode READ viewingMode WRITE setViewingMode NOTIFY viewingModeChanged)
public:
    enum Tab { HomeTab = 0, ExploreTab = 1, LearningTab = 2, AccountTab = 3 };
    Q_ENUM(Tab)

    // The four tabs in tab order. A permanent controller is the same for
    // every shell of the run and only hosted here; any other (the account
    // tab's) is the shell's own: initialized, closed and deleted with it.
    explicit ShellController(const QList<ShellTab> &tabs, QObject *parent = nullptr);
    ~ShellController() override;

    int index() const { return m_index; }
    // A tile or the account block: My courses and My account need a user.
    Q_INVOKABLE void go(int tab);

    QVariantList tabs() const;
    QList<QUrl> tabScreens() const;
    Controller *homeController() const;
    Controller *exploreController() const;
    Controller *myLearningController() const;
    Controller *accountController() const;

    bool viewingMode() const { return m_viewingMode; }
    void setViewingMode(bool on);

signals:
    void indexChanged();
    void viewingModeChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    void setIndex(int tab);

    QList<ShellTab> m_tabs;
    int m_index = HomeTab;
    bool m_viewingMode = false;
};

} // namespace kp
