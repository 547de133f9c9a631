/*
 * Converts account JSON into AppUser and Instructor records, and an AppUser back into JSON.
 * AppUser::fromJson starts from a default record and passes it to readInto, so missing "id",
 * "roles" or "stats" keys leave the defaults in place. Instructor::fromJson bypasses readInto and
 * uses the strict readers for its smaller set of keys.
 */
#include "data/models/user.h"

#include <algorithm>
#include <limits>

namespace kp {

// Fills the given record without resetting it: roles are appended after those already there, and a
// missing id or stats keeps its old value. Pass a fresh record unless that mixing is wanted.
void AppUser::readInto(AppUser &u, const Json &obj)
{
    const Json &id = lenient::field(obj, "id");
    if (!lenient::missing(id)) {
        // Fractions also count as numbers here, so turning one into an id is left to longInteger.
        if (!id.is_number())
            throw FormatError(std::string("user: \"id\" is not a number, got ") + id.type_name());
        u.id = lenient::longInteger(id);
    }
    u.name = lenient::text(obj, "name");
    u.username = lenient::optText(obj, "username");
    u.email = lenient::optText(obj, "email");
    u.phone = lenient::optText(obj, "phone");
    u.avatar = lenient::optText(obj, "avatar");
    const Json &roles = lenient::field(obj, "roles");
    if (!lenient::missing(roles)) {
        if (!roles.is_array())
            throw FormatError(std::string("user: \"roles\" is not a list, got ") + roles.type_name());
        u.roles.reserve(qsizetype(roles.size()));
        for (const Json &r : roles)
            u.roles.append(textForm(r));
    }
    u.isInstructor = lenient::flag(obj, "is_instructor");
    u.twoFactorEnabled = lenient::flag(obj, "two_factor_enabled");
    u.bio = lenient::optText(obj, "bio");
    const Json &stats = lenient::field(obj, "stats");
    if (!lenient::missing(stats)) {
        if (!stats.is_object())
            throw FormatError(std::string("user: \"stats\" is not an object, got ") + stats.type_name());
        u.stats = stats;
    }
    u.whatsappNotifications = lenient::flagUnlessFalse(obj, "whatsapp_notifications");
    u.whatsappAvailable = lenient::flag(obj, "whatsapp_available");
}

AppUser AppUser::fromJson(const Json &obj)
{
    AppUser u;
    readInto(u, obj);
    return u;
}

// Only the outer kind is forgiven: a list or null gives none, but an object whose "id" is a text
// still throws from readInto.
std::optional<AppUser> AppUser::maybe(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return fromJson(value);
}

namespace {
Json optText(const std::optional<QString> &t)
{
    // Keeps none and empty apart: none becomes null, a set but empty text becomes "".
    return t ? Json(t->toStdString()) : Json();
}
} // namespace

Json AppUser::toJson() const
{
    Json o = Json::object();
    o["id"] = id;
    o["name"] = name.toStdString();
    o["username"] = optText(username);
    o["email"] = optText(email);
    o["phone"] = optText(phone);
    o["avatar"] = optText(avatar);
    Json r = Json::array();
    for (const QString &role : roles)
        r.push_back(role.toStdString());
    o["roles"] = std::move(r);
    o["is_instructor"] = isInstructor;
    o["two_factor_enabled"] = twoFactorEnabled;
    o["bio"] = optText(bio);
    o["stats"] = stats;
    o["whatsapp_notifications"] = whatsappNotifications;
    o["whatsapp_available"] = whatsappAvailable;
    return o;
}

Instructor Instructor::fromJson(const Json &obj)
{
    // Roles are not read, so they stay empty and isAdmin() is false for a record built here.
    Instructor u;
    u.id = strict::longInteger(obj, "id");
    u.name = strict::text(obj, "name");
    u.avatar = strict::optText(obj, "avatar");
    u.username = strict::optText(obj, "username");
    u.bio = strict::optText(obj, "bio");
    u.title = strict::optText(obj, "title");
    u.coursesCount = strict::longInteger(obj, "courses_count");
    u.studentsCount = strict::longInteger(obj, "students_count");
    u.rating = strict::real(obj, "rating");
    u.reviewsCount = strict::longInteger(obj, "reviews_count");
    u.website = strict::optText(obj, "website");
    return u;
}

bool AppUser::isAdmin() const
{
    // One match is enough and case counts: ["student", "owner"] gives true, ["Admin"] gives false.
    for (const QString &r : roles)
        if (r == QLatin1String("admin") || r == QLatin1String("owner") || r == QLatin1String("super-admin"))
            return true;
    return false;
}

} // namespace kp
