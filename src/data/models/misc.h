#pragma once
// The small shared records: pagination, pages, the server configuration view
// and notification preferences. The readers they are built on:
// data/models/json_readers.h; catalogue records: data/models/catalog.h;
// learning records: data/models/learning.h.
//
// Record properties are declared `MEMBER x CONSTANT`: records do not change
// once read, and without CONSTANT moc wants operator!= for every member type.
// The few a screen changes in place are writable, and their list model
// updates that one row.
#include "data/models/json_readers.h"

#include <QObject>

namespace kp {

// One page position. Paging controllers start from {1, 1, 0}.
struct Pagination {
    Q_GADGET
    Q_PROPERTY(int currentPage MEMBER currentPage CONSTANT)
    Q_PROPERTY(int lastPage MEMBER lastPage CONSTANT)
    Q_PROPERTY(qint64 total MEMBER total CONSTANT)
public:
    int currentPage = 1;
    int lastPage = 1;
    qint64 total = 0;

    friend bool operator==(const Pagination &, const Pagination &) = default;

    bool hasMore() const { return currentPage < lastPage; }
    static Pagination fromJson(const Json &value);
};

// One page of a paged list: the items, the page position, and the whole data
// object for keys that travel beside the list.
template <typename T> struct Paged {
    QList<T> items;
    Pagination pagination;
    Json raw = Json::object();

    // Takes the reply over: hand it in with std::move, or the page keeps a
    // second copy of every item.
    template <typename F> static Paged from(Json value, F &&itemReader)
    {
        Paged page;
        if (!value.is_object())
            return page;
        page.items = lenient::objectList(lenient::field(value, "data"), std::forward<F>(itemReader));
        page.pagination = Pagination::fromJson(lenient::field(value, "pagination"));
        page.raw = std::move(value);
        return page;
    }
};

// A read-only view over the server's configuration object. Getters read the
// object afresh on each call.
class AppConfigData {
    Q_GADGET
    Q_PROPERTY(QString primaryColor READ primaryColor CONSTANT)
    Q_PROPERTY(QString secondaryColor READ secondaryColor CONSTANT)
    Q_PROPERTY(QString logoUrl READ logoUrl CONSTANT)
    Q_PROPERTY(QString logoDarkUrl READ logoDarkUrl CONSTANT)
    Q_PROPERTY(bool logoKnockout READ logoKnockout CONSTANT)
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString siteName READ siteName CONSTANT)
    Q_PROPERTY(bool isAcademy READ isAcademy CONSTANT)
public:
    AppConfigData() = default;
    explicit AppConfigData(Json raw) : m_raw(std::move(raw)) {}

    const Json &raw() const { return m_raw; }

    const Json &site() const { return lenient::object(m_raw, "site"); }
    const Json &mobile() const { return lenient::object(m_raw, "mobile"); }
    const Json &modules() const { return lenient::object(m_raw, "modules"); }
    Q_INVOKABLE bool module(const QString &name) const;
    bool isAcademy() const { return lenient::flag(m_raw, "academy"); }
    const Json &languages() const { return lenient::object(m_raw, "languages"); }
    QString defaultLanguage() const { return lenient::text(m_raw, "default_language"); }
    const Json &currency() const { return lenient::object(m_raw, "currency"); }
    // Throws FormatError when "available" is not an array of objects.
    QList<Json> currencies() const { return lenient::objectList(currency(), "available"); }
    QString baseCurrency() const { return lenient::text(currency(), "base"); }
    QString primaryColor() const;
    QString secondaryColor() const;
    std::optional<QString> logo() const;
    std::optional<QString> logoDark() const;
    bool logoKnockout() const { return lenient::flag(site(), "logo_knockout"); }
    const Json &links() const { return lenient::object(m_raw, "links"); }
    const Json &protection() const { return lenient::object(m_raw, "protection"); }
    bool protectedPdf() const { return lenient::flag(protection(), "protected_pdf"); }
    bool offlineDownloadsAllowed() const { return lenient::flagUnlessFalse(protection(), "offline_downloads"); }
    QString appName() const;
    QString siteName() const;
    bool onboardingEnabled() const { return lenient::flagUnlessFalse(mobile(), "onboarding_enabled"); }

    // For QML: none as "".
    QString logoUrl() const { return logo().value_or(QString()); }
    QString logoDarkUrl() const { return logoDark().value_or(QString()); }

private:
    Json m_raw = Json::object();
};

// One kind of notification the user can switch on or off.
struct NotificationPreference {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QVariant description READ descriptionVariant CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
public:
    QString key;
    QString label;                      // the key when the server's label is empty
    std::optional<QString> description; // trimmed; none when blank
    bool enabled = true;

    static NotificationPreference fromJson(const Json &obj);
    // An array of objects (FormatError otherwise); entries without a key are dropped.
    static QList<NotificationPreference> list(const Json &value);
    NotificationPreference copyWith(bool enabled) const;

    QVariant descriptionVariant() const { return optVariant(description); }
};

} // namespace kp

#include "data/models/money.h"
