/*
 * Declares the records as copyable values whose Q_PROPERTY entries make them readable through Qt's
 * meta-object system. The properties are CONSTANT, with neither WRITE nor NOTIFY, so a reader sees
 * a finished snapshot and changed data has to arrive as a new record. Small getters stand in front
 * of the optional members: those ending in Value or Text turn an empty member into an invalid date
 * or an empty text, those ending in Variant into an invalid QVariant. C++ code that must tell
 * absent from empty reads the member itself.
 */
#pragma once
// Live classes and private tutoring: the live-class list, the tutor
// marketplace and the bookings of private sessions. All read leniently.
#include "data/models/misc.h"
#include "data/models/money.h"

#include <QStringList>

namespace kp {

// A scheduled or past live class.
struct LiveClass {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString provider READ providerText CONSTANT)
    Q_PROPERTY(QDateTime startTime READ startTimeValue CONSTANT)
    Q_PROPERTY(QDateTime endTime READ endTimeValue CONSTANT)
    Q_PROPERTY(QString recordingUrl READ recordingUrlText CONSTANT)
    Q_PROPERTY(QVariant course READ courseVariant CONSTANT)
    Q_PROPERTY(bool isLive MEMBER isLive CONSTANT)
public:
    qint64 id = 0;
    QString title;
    std::optional<QString> provider;
    // Empty when no date was read. startTimeValue() then returns an invalid QDateTime, so test
    // isValid() before formatting it.
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;
    std::optional<QString> recordingUrl;
    // The course as raw JSON, not as a Course record; fromJson keeps it only if it is an object.
    std::optional<Json> course;
    // Taken from "is_live" as sent, not worked out from startTime and endTime.
    bool isLive = false;

    static LiveClass fromJson(const Json &obj);

    QString providerText() const { return provider.value_or(QString()); }
    QDateTime startTimeValue() const { return startTime.value_or(QDateTime()); }
    QDateTime endTimeValue() const { return endTime.value_or(QDateTime()); }
    QString recordingUrlText() const { return recordingUrl.value_or(QString()); }
    // The object is converted to a QVariantMap again on each read, so keep the result when reading
    // several of its fields.
    QVariant courseVariant() const { return course ? toVariant(*course) : QVariant(); }
};

// An open slot on a tutor's profile.
struct TutorSlot {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QDateTime startTime READ startTimeValue CONSTANT)
    Q_PROPERTY(QDateTime endTime READ endTimeValue CONSTANT)
    Q_PROPERTY(kp::Money price MEMBER price CONSTANT)
public:
    qint64 id = 0;
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;
    // Zero also when the slot came without a price, so the two cases cannot be told apart here.
    Money price;

    static TutorSlot fromJson(const Json &obj);

    QDateTime startTimeValue() const { return startTime.value_or(QDateTime()); }
    QDateTime endTimeValue() const { return endTime.value_or(QDateTime()); }
};

// A tutor of the marketplace.
struct Tutor {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString avatar READ avatarText CONSTANT)
    Q_PROPERTY(QString title READ titleText CONSTANT)
    Q_PROPERTY(QStringList subjects MEMBER subjects CONSTANT)
    Q_PROPERTY(QString mode MEMBER mode CONSTANT)
    Q_PROPERTY(QString modeLabel MEMBER modeLabel CONSTANT)
    Q_PROPERTY(QString location READ locationText CONSTANT)
    Q_PROPERTY(QVariant hourlyRate READ hourlyRateVariant CONSTANT)
    Q_PROPERTY(QVariant fromPrice READ fromPriceVariant CONSTANT)
    Q_PROPERTY(double rating MEMBER rating CONSTANT)
    Q_PROPERTY(int students MEMBER students CONSTANT)
    Q_PROPERTY(QDateTime nextSlotAt READ nextSlotAtValue CONSTANT)
    Q_PROPERTY(QString bio READ bioText CONSTANT)
    Q_PROPERTY(QString intro READ introText CONSTANT)
    Q_PROPERTY(QList<kp::TutorSlot> slotList MEMBER slotList CONSTANT)
    Q_PROPERTY(QString priceLabel READ priceLabelText CONSTANT)
public:
    qint64 id = 0;
    QString name;
    std::optional<QString> avatar;
    std::optional<QString> title;
    // Holds no empty texts, because fromJson drops them; the list itself may be empty.
    QStringList subjects;
    QString mode = QStringLiteral("online");
    QString modeLabel;
    std::optional<QString> location;
    std::optional<Money> hourlyRate;
    // Empty means that no price is known, an amount of 0 means free. Giving this a zero default
    // would make priceLabel() call tutors without a price free.
    std::optional<Money> fromPrice;
    double rating = 0.0;
    int students = 0;
    std::optional<QDateTime> nextSlotAt;
    std::optional<QString> bio;
    std::optional<QString> intro;
    // "slots" (a Qt keyword, hence the name).
    QList<TutorSlot> slotList;

    // "subjects" that is present and not an array, or a slot that is not an
    // object, throws FormatError.
    static Tutor fromJson(const Json &obj);

    // "@price / hour", "From @price", "Free" or none (translated).
    std::optional<QString> priceLabel() const;

    QString avatarText() const { return avatar.value_or(QString()); }
    QString titleText() const { return title.value_or(QString()); }
    QString locationText() const { return location.value_or(QString()); }
    // Holds a Money or is invalid, which lets a reader tell a missing rate from a rate of 0.
    QVariant hourlyRateVariant() const { return hourlyRate ? QVariant::fromValue(*hourlyRate) : QVariant(); }
    QVariant fromPriceVariant() const { return fromPrice ? QVariant::fromValue(*fromPrice) : QVariant(); }
    QDateTime nextSlotAtValue() const { return nextSlotAt.value_or(QDateTime()); }
    QString bioText() const { return bio.value_or(QString()); }
    QString introText() const { return intro.value_or(QString()); }
    // The label is not stored: each read runs priceLabel() again. An empty text means that there
    // is no price to show.
    QString priceLabelText() const { return priceLabel().value_or(QString()); }
};

// A slot an instructor published.
struct BookingSlot {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(qint64 instructorId MEMBER instructorId CONSTANT)
    Q_PROPERTY(QString instructorName MEMBER instructorName CONSTANT)
    Q_PROPERTY(QDateTime startTime READ startTimeValue CONSTANT)
    Q_PROPERTY(QDateTime endTime READ endTimeValue CONSTANT)
    Q_PROPERTY(double price MEMBER price CONSTANT)
    Q_PROPERTY(QString currency MEMBER currency CONSTANT)
    Q_PROPERTY(bool isReserved MEMBER isReserved CONSTANT)
public:
    qint64 id = 0;
    // The id inside the nested "instructor" object, not to be confused with the slot's id above.
    qint64 instructorId = 0;
    QString instructorName;
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;
    // A bare number without the formatted text a Money carries, so it has to be shown together
    // with currency.
    double price = 0.0;
    QString currency;
    // BookingsOverview::fromJson does not filter on this flag, so reserved slots stay in its
    // slotList.
    bool isReserved = false;

    static BookingSlot fromJson(const Json &obj);

    QDateTime startTimeValue() const { return startTime.value_or(QDateTime()); }
    QDateTime endTimeValue() const { return endTime.value_or(QDateTime()); }
};

// One private session between an instructor and a learner.
struct Booking {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QString statusLabel MEMBER statusLabel CONSTANT)
    Q_PROPERTY(QString statusMessage MEMBER statusMessage CONSTANT)
    Q_PROPERTY(QDateTime startTime READ startTimeValue CONSTANT)
    Q_PROPERTY(QDateTime endTime READ endTimeValue CONSTANT)
    Q_PROPERTY(QString instructorName MEMBER instructorName CONSTANT)
    Q_PROPERTY(qint64 studentId MEMBER studentId CONSTANT)
    Q_PROPERTY(QString studentName MEMBER studentName CONSTANT)
    Q_PROPERTY(QVariant orderId READ orderIdVariant CONSTANT)
    Q_PROPERTY(bool requiresPayment MEMBER requiresPayment CONSTANT)
    Q_PROPERTY(bool canComplete MEMBER canComplete CONSTANT)
    Q_PROPERTY(bool canJoin MEMBER canJoin CONSTANT)
    Q_PROPERTY(bool canCancel MEMBER canCancel CONSTANT)
public:
    qint64 id = 0;
    QString title;
    // Kept as the text that was sent and not checked against known values, so code comparing it
    // needs a branch for others.
    QString status;
    QString statusLabel;
    QString statusMessage;
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;
    QString instructorName;
    // Comes from the nested "student" object; the instructor's id is not kept in this record.
    qint64 studentId = 0;
    QString studentName;
    std::optional<qint64> orderId;
    // This flag and the three below are read as sent. Nothing here derives them from status or
    // from the times, so they need not agree with a local clock.
    bool requiresPayment = false;
    bool canComplete = false;
    bool canJoin = false;
    bool canCancel = false;

    static Booking fromJson(const Json &obj);

    QDateTime startTimeValue() const { return startTime.value_or(QDateTime()); }
    QDateTime endTimeValue() const { return endTime.value_or(QDateTime()); }
    // Invalid when there is no order, so test the variant before reading a number from it.
    QVariant orderIdVariant() const { return orderId ? QVariant(*orderId) : QVariant(); }
};

// An instructor a learner can filter the bookings by.
struct BookingInstructor {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
public:
    // These two members are filled by position in BookingsOverview::fromJson: keep their order and
    // add new members after them.
    qint64 id = 0;
    QString name;
};

// Everything the bookings screen shows.
struct BookingsOverview {
    Q_GADGET
    Q_PROPERTY(QList<kp::BookingSlot> slotList MEMBER slotList CONSTANT)
    Q_PROPERTY(QList<kp::Booking> bookings MEMBER bookings CONSTANT)
    Q_PROPERTY(QList<kp::BookingInstructor> instructors MEMBER instructors CONSTANT)
    Q_PROPERTY(bool isStudent MEMBER isStudent CONSTANT)
    Q_PROPERTY(bool isInstructor MEMBER isInstructor CONSTANT)
public:
    // "slots" (a Qt keyword, hence the name).
    QList<BookingSlot> slotList;
    QList<Booking> bookings;
    QList<BookingInstructor> instructors;
    // The two flags are read independently, so both can be true or both false; do not treat one as
    // the opposite of the other.
    bool isStudent = false;
    bool isInstructor = false;

    // Data that is not an object gives an empty overview; lists that are not
    // arrays of objects throw FormatError.
    static BookingsOverview fromJson(const Json &data);
};

} // namespace kp
