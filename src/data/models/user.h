#pragma once
// The account record: the signed-in user and every person inside other records.
#include "data/models/misc.h"

#include <QStringList>

namespace kp {

struct AppUser {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString username READ usernameText CONSTANT)
    Q_PROPERTY(QString email READ emailText CONSTANT)
    Q_PROPERTY(QString phone READ phoneText CONSTANT)
    Q_PROPERTY(QString avatar READ avatarText CONSTANT)
    Q_PROPERTY(QStringList roles MEMBER roles CONSTANT)
    Q_PROPERTY(bool isInstructor MEMBER isInstructor CONSTANT)
    Q_PROPERTY(bool twoFactorEnabled MEMBER twoFactorEnabled CONSTANT)
    Q_PROPERTY(QString bio READ bioText CONSTANT)
    Q_PROPERTY(QVariant stats READ statsVariant CONSTANT)
    Q_PROPERTY(bool whatsappNotifications MEMBER whatsappNotifications CONSTANT)
    Q_PROPERTY(bool whatsappAvailable MEMBER whatsappAvailable CONSTANT)
    Q_PROPERTY(bool isAdmin READ isAdmin CONSTANT)
public:
    qint64 id = 0;
    QString name;
    std::optional<QString> username;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> avatar;
    QStringList roles;
    bool isInstructor = false;
    bool twoFactorEnabled = false;
    std::optional<QString> bio;
    Json stats = Json::object();
    bool whatsappNotifications = true;
    bool whatsappAvailable = false;

    // Strict on "id" (a number), "roles" (an array) and "stats" (an object):
    // any other kind throws FormatError.
    static AppUser fromJson(const Json &obj);
    // fromJson of an object; none for every other value.
    static std::optional<AppUser> maybe(const Json &value);
    // The thirteen keys in stored order; none fields as null.
    Json toJson() const;

    bool isAdmin() const;

    QString usernameText() const { return username.value_or(QString()); }
    QString emailText() const { return email.value_or(QString()); }
    QString phoneText() const { return phone.value_or(QString()); }
    QString avatarText() const { return avatar.value_or(QString()); }
    QString bioText() const { return bio.value_or(QString()); }
    QVariant statsVariant() const { return toVariant(stats); }

protected:
    // Reads the fields above into an existing record (for records that extend it).
    static void readInto(AppUser &user, const Json &obj);
};

// The public profile of an instructor. Reads only "id", "name", "avatar",
// "username" and "bio" of the account keys (strictly); the other account
// fields keep their missing-key values.
struct Instructor : AppUser {
    Q_GADGET
    Q_PROPERTY(QVariant title READ titleVariant CONSTANT)
    Q_PROPERTY(qint64 coursesCount MEMBER coursesCount CONSTANT)
    Q_PROPERTY(qint64 studentsCount MEMBER studentsCount CONSTANT)
    Q_PROPERTY(double rating MEMBER rating CONSTANT)
    Q_PROPERTY(qint64 reviewsCount MEMBER reviewsCount CONSTANT)
    Q_PROPERTY(QVariant website READ websiteVariant CONSTANT)
public:
    std::optional<QString> title;
    qint64 coursesCount = 0;
    qint64 studentsCount = 0;
    double rating = 0.0;
    qint64 reviewsCount = 0;
    std::optional<QString> website;

    static Instructor fromJson(const Json &obj);

    QVariant titleVariant() const { return optVariant(title); }
    QVariant websiteVariant() const { return optVariant(website); }
};

} // namespace kp
