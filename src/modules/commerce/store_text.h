#pragma once
// The texts and colour families the store screens and the order lines share:
// a printed item's delivery state, a product type's icon and badge text,
// and what is left of a download allowance.
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <optional>

namespace kp {

// The English phrase of a delivery state ("Shipped", "Delivered",
// "Cancelled"; anything else, none included, is "Preparing").
QString fulfillmentPhrase(const std::optional<QString> &status);
// The same, translated.
QString fulfillmentLabel(const std::optional<QString> &status);
// Its badge's colour family: "info", "success", "danger" or "warning".
QString fulfillmentTone(const std::optional<QString> &status);

// The symbol of a product type ("ebook", "book", "template",
// "design_asset"; any other is a stock box).
QString storeTypeIcon(const QString &type);
// A type's badge text: the server's label, else the key with only its
// first letter upper-cased ("design_asset" gives "Design_asset").
QString storeTypeText(const QString &type, const QString &label);
// What a library item says of its downloads (translated): the downloads left
// when the allowance is limited, else how often it was downloaded, if ever.
QString downloadsNote(const std::optional<int> &left, int downloaded);
// Whether that note is a warning: nothing left to download.
bool downloadsNoteAlarm(const std::optional<int> &left);

// For QML, which translates the phrase in its own binding (Tr.tr), so the
// text follows a change of language.
class StoreFmt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QString fulfillmentPhrase(const QString &status) { return kp::fulfillmentPhrase(status); }
    Q_INVOKABLE static QString fulfillmentTone(const QString &status) { return kp::fulfillmentTone(status); }
    Q_INVOKABLE static QString typeIcon(const QString &type) { return kp::storeTypeIcon(type); }
    Q_INVOKABLE static QString typeText(const QString &type, const QString &label)
    {
        return kp::storeTypeText(type, label);
    }
    // Already translated: a binding that shows it reads Tr.revision too.
    // `left` is none (undefined) for an unlimited allowance.
    Q_INVOKABLE static QString downloadsNote(const QVariant &left, int downloaded);
    Q_INVOKABLE static bool downloadsNoteAlarm(const QVariant &left);
};

} // namespace kp
