#pragma once
// The field errors a refusal carries, read one way for every form that shows
// them under its inputs (the checkout's address, the payout request).
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

namespace kp {

class ApiException;

// Each error's key and its one message, in the server's order: a list gives
// its first item as text (an empty list an empty text), any other value its
// text. With a `prefix` only the keys that start with it are kept, without
// it ("shipping.city" under "shipping." is "city"). None sent: empty.
using FieldErrors = QList<QPair<QString, QString>>;
FieldErrors fieldErrors(const ApiException &exception, const QString &prefix = QString());

// The same as a map by key, for QML.
QVariantMap fieldErrorMap(const ApiException &exception, const QString &prefix = QString());

} // namespace kp
