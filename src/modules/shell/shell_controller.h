#pragma once
// The main shell ("/shell"): four tab views side by side and the sidebar that
// picks one. Home and Courses are open to guests; My courses and My account
// ask for a sign-in first. It also carries the session as the shell shows it
// (the user, the configuration, the unread counter).
#include "framework/controller.h"

#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <QVariant>
#include <QVariantList>

namespace kp {


class ShellController : public kp::Controller {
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
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY sessionChanged)
    Q_PROPERTY(QVariant user READ user NOTIFY sessionChanged)
    Q_PROPERTY(QVariant config READ config NOTIFY sessionChanged)
    Q_PROPERTY(int unreadNotifications READ unreadNotifications NOTIFY sessionChanged)
    // On while the lesson player shows: the sidebar steps aside.
    Q_PROPERTY(bool viewingMode READ viewingMode WRITE setViewingMode NOTIFY viewingModeChanged)
public:
    enum Tab { HomeTab = 0, ExploreTab = 1, LearningTab = 2, AccountTab = 3 };
    Q_ENUM(Tab)

    // `account` is the account tab's controller (the route table makes it,
    // since a feature knows no other feature); the shell owns it.
    explicit ShellController(Controller *account, QObject *parent = nullptr);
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

    bool loggedIn() const;
    QVariant user() const;
    QVariant config() const;
    int unreadNotifications() const;
    // The notifications route; a guest is sent to sign in first.
    Q_INVOKABLE void openNotifications();

    bool viewingMode() const { return m_viewingMode; }
    void setViewingMode(bool on);

    // Registers the Home, Courses and My courses controllers once per run;
    // later shells work on the same instances.
    static void registerTabControllers();

signals:
    void indexChanged();
    void viewingModeChanged();
    void sessionChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    void setIndex(int tab);

    Controller *m_account = nullptr;
    int m_index = HomeTab;
    bool m_viewingMode = false;
};

} // namespace kp
