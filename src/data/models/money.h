#pragma once
// A price or amount as the server prices it.
#include "data/models/misc.h"

namespace kp {

struct Money {
    Q_GADGET
    Q_PROPERTY(double amount MEMBER amount CONSTANT)
    Q_PROPERTY(QString currency MEMBER currency CONSTANT)
    Q_PROPERTY(double converted MEMBER converted CONSTANT)
    Q_PROPERTY(QString formatted MEMBER formatted CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(bool isFree READ isFree CONSTANT)
public:
    double amount = 0.0;
    QString currency;
    // The amount in the currency the client asked for.
    double converted = 0.0;
    // The server's display text of the amount.
    QString formatted;

    Money() = default;
    Money(double amount, QString currency, double converted, QString formatted)
        : amount(amount), currency(std::move(currency)), converted(converted), formatted(std::move(formatted))
    {}

    // The shared zero value: 0.0, "", 0.0, "".
    static const Money &zero();

    // Missing -> zero; a number -> that amount (formatted with two decimals);
    // an object -> its fields, "amount"/"converted" must be numbers.
    // Any other value throws FormatError.
    static Money fromJson(const Json &value);

    friend bool operator==(const Money &, const Money &) = default;

    bool isFree() const { return amount <= 0.0; }
    // "Free" (translated) for amounts of 0 or less, else the server's text.
    QString label() const;
};

} // namespace kp
