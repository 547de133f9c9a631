#pragma once
// The home tab: a greeting, the search entry, the activation card or the
// getting-started checklist, the tutor and store shortcuts, and the sections
// the server sends in its order. Made and registered once by the shell and
// never closed.
//
// A change of the signed-in user's id reloads only the checklist; a change
// of the language reloads only the sections; a refreshed user record with
// the same id reloads nothing. The error view shows only while there are no
// sections: a failed reload keeps the sections on screen. A reply to a load
// that a newer one superseded is dropped.
#include "core/models/record_list_model.h"
#include "data/repositories/catalog_repository.h"
#include "framework/controller.h"
#include "modules/home/getting_started_controller.h"
#include "modules/home/home_sections.h"

#include <QCoroTask>
#include <QJSValue>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace kp {

class HomeController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the shell")
    // HomeBlock records, in server order.
    Q_PROPERTY(kp::RecordListModelBase *sections READ sectionsModel CONSTANT)
    // True only until the first load ends.
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    // The error view: a failed load and nothing to show instead.
    Q_PROPERTY(bool showsError READ showsError NOTIFY errorChanged)
    Q_PROPERTY(kp::GettingStartedController *gettingStarted READ gettingStarted CONSTANT)
    // The app bar's greeting.
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY sessionChanged)
    Q_PROPERTY(QString firstName READ firstName NOTIFY sessionChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY sessionChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY sessionChanged)
    Q_PROPERTY(QString siteName READ siteName NOTIFY sessionChanged)
    // A guest with a configured logo sees the brand header instead.
    Q_PROPERTY(bool showsBrand READ showsBrand NOTIFY sessionChanged)
    Q_PROPERTY(QVariant config READ config NOTIFY sessionChanged)
    Q_PROPERTY(bool academy READ isAcademy NOTIFY sessionChanged)
    Q_PROPERTY(bool tutorsOn READ tutorsOn NOTIFY sessionChanged)
    Q_PROPERTY(bool storeOn READ storeOn NOTIFY sessionChanged)
public:
    explicit HomeController(QObject *parent = nullptr);
    ~HomeController() override;

    QCoro::Task<> load();
    // The error view's retry.
    Q_INVOKABLE void reload() { launch(load()); }
    // Pull to refresh: settles when the load has ended.
    Q_INVOKABLE QJSValue refresh();

    // Where the screen's taps lead.
    Q_INVOKABLE void openSearch();
    Q_INVOKABLE void activateCourse();
    Q_INVOKABLE void openTutors();
    Q_INVOKABLE void openStore();
    // A section header's action ("See all", "View all", "Compare").
    Q_INVOKABLE void openAction(int section);
    // A cell of a section: a category, an instructor, a mini card, a plan.
    Q_INVOKABLE void openItem(int section, int item);
    Q_INVOKABLE void openFeatured(int section);
    // The call to action's button: always the registration screen.
    Q_INVOKABLE void openRegister();
    Q_INVOKABLE void openVideo(int section);

    // The first word of the trimmed name; the whole name without a space.
    static QString firstWord(const QString &name);

    const QList<HomeBlock> &sections() const { return m_sections.rows(); }
    RecordListModelBase *sectionsModel() { return &m_sections; }
    GettingStartedController *gettingStarted() const { return m_gettingStarted; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }
    bool showsError() const { return m_error.has_value() && m_sections.count() == 0; }

    bool isSignedIn() const;
    QString userName() const;
    QString firstName() const { return firstWord(userName()); }
    QString avatar() const;
    QString siteName() const;
    bool showsBrand() const;
    QVariant config() const;
    bool isAcademy() const;
    bool tutorsOn() const;
    bool storeOn() const;

signals:
    void loadingChanged();
    void errorChanged();
    void sessionChanged();

protected:
    void onInit() override;

private:
    void open(const QString &route, const QVariant &arguments = {}, const QVariantMap &parameters = {});
    const HomeBlock *block(int section) const;

    CatalogRepository m_repository;
    GettingStartedController *m_gettingStarted = nullptr;
    RecordListModel<HomeBlock> m_sections;
    bool m_loading = true;
    std::optional<QString> m_error;
    Generation m_loads;
};

} // namespace kp
