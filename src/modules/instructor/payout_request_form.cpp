/*
 * Fills in, checks and sends one payout request. The constructor prefills the method, the fields
 * and the amount and keeps a copy, which edited() compares with to tell the controller whether
 * there is a draft. send() runs checked(), which either leaves messages in the error map or gives
 * the body for the controller. When the server turns the request down, refused() spreads its
 * messages over the same error map.
 */
#include "modules/instructor/payout_request_form.h"

#include "core/utils/decimal_text.h"
#include "framework/controller.h"
#include "framework/lifetime.h"
#include "framework/translation_table.h"
#include "modules/common/field_errors.h"
#include "modules/instructor/earnings_controller.h"

namespace kp {

namespace payout {

QString plain(double amount)
{
    const QString cut = decimal::truncated(amount);
    return cut.endsWith(QLatin1String(".00")) ? cut.chopped(3) : cut;
}

std::optional<QString> readAmount(const QString &typed)
{
    QString text = typed.trimmed();
    // A comma is always read as the decimal point: "12,5" becomes "12.5", and "1,234" becomes
    // "1.234", not a thousand and more.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    // Comparing with "0" serves only to find out whether the text is a number, so zero itself
    // passes here and is turned down in checked().
    if (!decimal::compare(text, QStringLiteral("0")))
        return std::nullopt;
    return text;
}

} // namespace payout

namespace {

const QString kSelect = QStringLiteral("select");

// Texts that can't be compared count as neither above nor below, so a caller has to rule out a
// non-number first, as checked() does.
bool above(const QString &a, const QString &b)
{
    return decimal::compare(a, b).value_or(0) > 0;
}

bool below(const QString &a, const QString &b)
{
    return decimal::compare(a, b).value_or(0) < 0;
}

} // namespace

PayoutRequestForm::PayoutRequestForm(InstructorEarnings earnings, PayoutMethods methods,
                                     InstructorEarningsController *controller)
    : QObject(controller), m_controller(controller), m_earnings(std::move(earnings)), m_methods(std::move(methods))
{
    const auto offered = [this](const QString &key) {
        return std::any_of(m_methods.methods.cbegin(), m_methods.methods.cend(),
                           [&](const PayoutMethodOption &m) { return m.key == key; });
    };
    if (m_methods.savedMethod && offered(*m_methods.savedMethod))
        m_method = *m_methods.savedMethod;
    else if (!m_methods.methods.isEmpty())
        m_method = m_methods.methods.first().key;

    const auto saved = [this](const QString &name) {
        for (const auto &[key, value] : m_methods.savedDetails)
            if (key == name)
                return value;
        return QString();
    };
    for (const PayoutMethodOption &m : m_methods.methods) {
        for (const PayoutField &field : m.fields) {
            if (field.type == kSelect) {
                // The first method whose options include the saved key settles a shared choice; an
                // empty one may still be filled by a later method. With "b" saved, options a, c
                // and then a, b give first "" and then "b".
                if (!m_choices.value(field.name).toString().isEmpty())
                    continue;
                const QString detail = saved(field.name);
                const bool known = std::any_of(field.options.cbegin(), field.options.cend(),
                                               [&](const auto &o) { return o.first == detail; });
                m_choices.insert(field.name, known ? detail : QString());
            } else if (!m_texts.contains(field.name)) {
                m_texts.insert(field.name, saved(field.name));
            }
        }
    }
    if (above(decimal::shortest(m_earnings.available.amount), QStringLiteral("0")))
        m_amount = payout::plain(m_earnings.available.amount);
    // Copied after the prefill, so a form nobody has touched is no draft.
    m_startAmount = m_amount;
    m_startTexts = m_texts;
    m_startChoices = m_choices;
}

QVariantList PayoutRequestForm::methodsVariant() const
{
    QVariantList out;
    for (const PayoutMethodOption &m : m_methods.methods)
        out.append(QVariant::fromValue(m));
    return out;
}

const PayoutMethodOption &PayoutRequestForm::option() const
{
    // Static because a reference is returned: it has to outlive the call when there is no method
    // to point to.
    static const PayoutMethodOption none;
    for (const PayoutMethodOption &m : m_methods.methods)
        if (m.key == m_method)
            return m;
    return m_methods.methods.isEmpty() ? none : m_methods.methods.first();
}

const Money &PayoutRequestForm::minimum() const
{
    return m_methods.instructorMinPayout.amount > 0 ? m_methods.instructorMinPayout : m_earnings.minPayout;
}

void PayoutRequestForm::setAmount(const QString &text)
{
    if (text == m_amount)
        return;
    m_amount = text;
    emit amountChanged();
    edited();
}

void PayoutRequestForm::setNote(const QString &text)
{
    if (text == m_note)
        return;
    m_note = text;
    emit noteChanged();
    edited();
}

// The method is not among the things typedSomething() compares, so switching alone makes no draft.
// The errors go even when the same key is picked again.
void PayoutRequestForm::choose(const QString &key)
{
    if (key != m_method) {
        m_method = key;
        emit methodChanged();
    }
    m_errors.clear();
    m_general.reset();
    emit errorsChanged();
}

void PayoutRequestForm::setText(const QString &name, const QString &text)
{
    // A name not in the map reads as empty, so writing "" to it adds no entry that would make the
    // map differ from its starting copy.
    if (m_texts.value(name).toString() == text)
        return;
    m_texts.insert(name, text);
    emit textsChanged();
    edited();
}

void PayoutRequestForm::setChoice(const QString &name, const QString &key)
{
    if (m_choices.value(name).toString() == key)
        return;
    m_choices.insert(name, key);
    emit choicesChanged();
    edited();
}

void PayoutRequestForm::withdrawAll()
{
    setAmount(payout::plain(m_earnings.available.amount));
}

void PayoutRequestForm::submit()
{
    kp::launch(this, send());
}

bool PayoutRequestForm::typedSomething() const
{
    return m_amount != m_startAmount || !m_note.trimmed().isEmpty() || m_texts != m_startTexts
           || m_choices != m_startChoices;
}

void PayoutRequestForm::edited()
{
    // Told after each edit, also with false, so typing the opening value back withdraws the draft.
    if (m_controller)
        m_controller->holdDraft(QStringLiteral("payoutSheet"), typedSomething());
}

std::optional<Json> PayoutRequestForm::checked()
{
    QVariantMap errors;
    const std::optional<QString> amount = payout::readAmount(m_amount);
    const QString available = decimal::shortest(m_earnings.available.amount);
    const QString minimum = decimal::shortest(this->minimum().amount);
    const QString amountKey = QStringLiteral("amount");
    // The first test that fails gives the one message: 40 typed with 30 available and a minimum of
    // 50 is told about the balance, not the minimum.
    if (!amount || !above(*amount, QStringLiteral("0")))
        errors.insert(amountKey, kp::tr(QStringLiteral("Enter a valid amount.")));
    else if (above(*amount, available))
        errors.insert(amountKey, kp::tr(QStringLiteral("You can withdraw up to @max (available balance)."),
                                        {{QStringLiteral("max"), m_earnings.available.formatted}}));
    else if (above(minimum, QStringLiteral("0")) && below(*amount, minimum))
        errors.insert(amountKey, kp::tr(QStringLiteral("Minimum payout is @min."),
                                        {{QStringLiteral("min"), this->minimum().formatted}}));

    Json fields = Json::object();
    // Just the chosen method's fields count; what was typed for another stays in the maps and is
    // not sent. An optional field left empty is kept out of the body.
    for (const PayoutField &field : option().fields) {
        const QString value = field.type == kSelect ? m_choices.value(field.name).toString()
                                                    : m_texts.value(field.name).toString().trimmed();
        if (!value.isEmpty())
            fields[field.name.toStdString()] = value.toStdString();
        else if (field.required)
            errors.insert(field.name, kp::tr(QStringLiteral("This field is required.")));
    }
    // Set on success too, which wipes the messages of the previous try.
    m_errors = errors;
    m_general.reset();
    emit errorsChanged();
    if (!errors.isEmpty())
        return std::nullopt;

    Json body = Json::object();
    body["amount"] = amount->toDouble();
    body["method"] = m_method.toStdString();
    const QString note = m_note.trimmed();
    if (!note.isEmpty())
        body["note"] = note.toStdString();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        body[it.key()] = it.value();
    return body;
}

void PayoutRequestForm::refused(const ApiException &e)
{
    QStringList known{QStringLiteral("amount"), QStringLiteral("note")};
    for (const PayoutField &field : option().fields)
        known << field.name;
    const FieldErrors all = fieldErrors(e);
    QVariantMap errors;
    std::optional<QString> general;
    // A message for a field the chosen method does not have becomes the general error; only the
    // first such one is kept. The exception's own message serves when no field was named at all.
    for (const auto &[key, text] : all) {
        if (known.contains(key))
            errors.insert(key, text);
        else if (!general)
            general = text;
    }
    if (!general && all.isEmpty())
        general = e.message();
    m_busy = false;
    m_errors = errors;
    m_general = general;
    emit busyChanged();
    emit errorsChanged();
}

QCoro::Task<> PayoutRequestForm::send()
{
    if (m_busy || !m_controller)
        co_return;
    std::optional<Json> body = checked();
    if (!body)
        co_return;
    // Nothing is awaited between the busy test and this, so a second press cannot slip in. It
    // stays set after an acceptance, so no second request goes out while the sheet closes.
    m_busy = true;
    emit busyChanged();
    std::optional<ApiException> refusal;
    // There are three ends: no value means accepted, a returned exception is a refusal to spread
    // over the fields, and a thrown one becomes the general error.
    try {
        // The request belongs to the screen: closing the sheet leaves it
        // running, and only this form's part ends.
        refusal = co_await kp::guard(this, m_controller->submit(std::move(*body)));
    } catch (const std::exception &e) {
        m_busy = false;
        m_general = describeFailure(e, ErrorUse::Action, "PayoutRequestForm");
        emit busyChanged();
        emit errorsChanged();
        co_return;
    }
    if (refusal) {
        refused(*refusal);
        co_return;
    }
    emit finished();
}

} // namespace kp
