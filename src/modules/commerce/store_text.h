#pragma once
// The texts and colour families the store screens and the order lines share:
// a printed item's delivery state.
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace kp {

// The English phrase of a delivery state ("Shipped", "Delivered",
// "Cancelled"; anything else, none included, is "Preparing").
QString fulfillmentPhrase(const std::optional<QString> &status);
// The same, translated.
QString fulfillmentLabel(const std::optional<QString> &status);
// Its badge's colour family: "info", "success", "danger" or "warning".
QString fulfillmentTone(const std::optional<QString> &status);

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
};

} // namespace kp
