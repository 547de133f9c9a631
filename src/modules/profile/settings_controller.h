#pragma once
// "/settings": theme, currency and language, the academy's pages, the app
// version and, for a signed-in user, the deletion of the account. The
// choices themselves live in SettingsService; this turns the configuration
// into what the screen offers.
#include "data/models/misc.h"
#include "data/repositories/auth_repository.h"
#include "framework/controller.h"
#include "modules/common/academy_page.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QVariantList>

#include <optional>

namespace kp {

class AuthService;
class SettingsService;

class SettingsController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // "light", "dark" or "system".
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    // {code, title, symbol} per enabled currency; empty: only the base one.
    Q_PROPERTY(QVariantList currencies READ currencies NOTIFY changed)
    // The code shown as chosen; empty for none.
    Q_PROPERTY(QString currency READ currency NOTIFY changed)
    // {code, label} per offered language.
    Q_PROPERTY(QVariantList languages READ languages NOTIFY changed)
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(QString version READ version CONSTANT)
public:
    explicit SettingsController(QObject *parent = nullptr);

    QString theme() const;
    QVariantList currencies() const;
    QString currency() const;
    QVariantList languages() const;
    QString language() const;
    bool signedIn() const;
    QString version() const { return QStringLiteral("2.0.0"); }

    // What the configuration offers. A malformed currency list offers none.
    static QVariantList currencyChoices(const std::optional<AppConfigData> &config);
    static QVariantList languageChoices(const std::optional<AppConfigData> &config);
    // The address of "terms", "privacy" or "contact".
    static QString link(const std::optional<AppConfigData> &config, const QString &key);

    Q_INVOKABLE void chooseTheme(const QString &word);
    Q_INVOKABLE void chooseCurrency(const QString &code);
    Q_INVOKABLE void chooseLanguage(const QString &code);
    // "terms", "privacy" or "contact" in the web page screen.
    Q_INVOKABLE void openPage(const QString &key);
    // The dialog's "Delete"; each press sends its own request.
    Q_INVOKABLE void confirmDeletion(const QString &password) { launch(deleteAccount(password)); }

    QCoro::Task<> deleteAccount(QString password);

signals:
    void changed();
    // The account is gone: the dialog closes.
    void accountDeleted();

private:
    AuthRepository m_repository;
    AuthService *m_auth = nullptr;
    SettingsService *m_settings = nullptr;
};

Controller *makeSettingsController(const Route &route);

} // namespace kp
