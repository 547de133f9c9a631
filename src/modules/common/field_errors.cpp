/*
 * Picks out of a failed request the messages that belong to one group of fields, keyed by the name
 * without the prefix.
 */
#include "modules/common/field_errors.h"

#include "core/network/api_exception.h"

namespace kp {

FieldErrors fieldErrors(const ApiException &exception, const QString &prefix)
{
    FieldErrors out;
    const auto &errors = exception.errors();
    if (!errors || !errors->is_object())
        return out;
    for (auto it = errors->begin(); it != errors->end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        // An empty prefix matches every key.
        if (!key.startsWith(prefix))
            continue;
        const auto &value = it.value();
        QString text;
        // Of a list of messages only the first is kept; an empty list still gives an entry, with
        // empty text.
        if (value.is_array())
            text = value.empty() ? QString() : ApiException::textOf(value.front());
        else
            text = ApiException::textOf(value);
        // With the prefix "address.", the key "address.city" becomes "city".
        out.append({key.mid(prefix.size()), text});
    }
    return out;
}

// The same entries for QML; a QVariantMap sorts them by key.
QVariantMap fieldErrorMap(const ApiException &exception, const QString &prefix)
{
    QVariantMap out;
    for (const auto &[key, text] : fieldErrors(exception, prefix))
        out.insert(key, text);
    return out;
}

} // namespace kp
