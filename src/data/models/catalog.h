/*
 * Defines the value types for home sections, blog posts, events, bundles, learning paths and
 * testimonials, and exposes them to Qt's property system. A static fromJson fills the public
 * members, and the properties then hand these out directly or, where a member is optional or raw
 * JSON, through a getter that returns a variant. The properties are declared CONSTANT, so a record
 * should be treated as finished once it has been exposed: a later change to a member would reach
 * no binding.
 */
#pragma once
// Records that only the catalogue calls read. Read leniently (kp::lenient), except
// prices (Money::fromJson), nested courses (strict) and the lists themselves.
#include "data/models/course.h"

namespace kp {

// One block of the server-driven home screen.
struct HomeSection {
    // Q_GADGET gives a plain value type a meta-object without making it a QObject, so the struct
    // stays copyable and can live in a QList. It has no signals, hence no NOTIFY on the
    // properties. The macro leaves the access level at private, which is why a struct needs the
    // explicit "public:" before its fields.
    Q_GADGET
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QVariant title READ titleVariant CONSTANT)
    Q_PROPERTY(QVariant subtitle READ subtitleVariant CONSTANT)
    Q_PROPERTY(QVariant buttonText READ buttonTextVariant CONSTANT)
    Q_PROPERTY(QVariant settings READ settingsVariant CONSTANT)
    Q_PROPERTY(QVariantList items READ itemsVariant CONSTANT)
public:
    // Tells the caller which view of items fits. Nothing in this struct acts on it.
    QString type;
    std::optional<QString> title;
    std::optional<QString> subtitle;
    std::optional<QString> buttonText;
    // Starts as an empty object rather than a JSON null, so a default-constructed section already
    // has the right shape for key lookups.
    Json settings = Json::object();
    // Kept as JSON because the shape of an item depends on the kind of section.
    QList<Json> items;
    Json raw = Json::object(); // the section as received, for kinds with further keys

    static HomeSection fromJson(const Json &obj);
    // The items read as courses / categories (strict: one bad item fails all).
    QList<Course> courses() const;
    QList<Category> categories() const;

    // Optional members go through getters like this one because the property system cannot present
    // a std::optional to QML as a plain value.
    QVariant titleVariant() const { return optVariant(title); }
    QVariant subtitleVariant() const { return optVariant(subtitle); }
    QVariant buttonTextVariant() const { return optVariant(buttonText); }
    QVariant settingsVariant() const { return toVariant(settings); }
    // Builds a new list on each read of the property, so keep the result rather than reading it
    // inside a loop.
    QVariantList itemsVariant() const;
};

// A blog post. Only title, slug and related are plain members; the others are optional, so a
// consumer must cope with a post that has no content, author or date. The record keeps no id.
struct BlogPost {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QVariant thumbnail READ thumbnailVariant CONSTANT)
    Q_PROPERTY(QVariant excerpt READ excerptVariant CONSTANT)
    Q_PROPERTY(QVariant content READ contentVariant CONSTANT)
    Q_PROPERTY(QVariant author READ authorVariant CONSTANT)
    Q_PROPERTY(QVariant categoryName READ categoryNameVariant CONSTANT)
    Q_PROPERTY(QVariant publishedAt READ publishedAtVariant CONSTANT)
    Q_PROPERTY(QList<kp::BlogPost> related MEMBER related CONSTANT)
public:
    QString title;
    QString slug;
    std::optional<QString> thumbnail;
    std::optional<QString> excerpt;
    std::optional<QString> content; // HTML
    std::optional<AppUser> author;
    // Only the name survives from the nested category object.
    std::optional<QString> categoryName;
    std::optional<QDateTime> publishedAt;
    // A list of the enclosing type compiles while BlogPost is still incomplete because QList keeps
    // its elements on the heap. A std::optional<BlogPost> member here would not compile.
    QList<BlogPost> related;

    static BlogPost fromJson(const Json &obj);

    QVariant thumbnailVariant() const { return optVariant(thumbnail); }
    QVariant excerptVariant() const { return optVariant(excerpt); }
    QVariant contentVariant() const { return optVariant(content); }
    QVariant authorVariant() const { return optVariant(author); }
    QVariant categoryNameVariant() const { return optVariant(categoryName); }
    QVariant publishedAtVariant() const { return optVariant(publishedAt); }
};

// An academy event.
struct EventItem {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QVariant description READ descriptionVariant CONSTANT)
    Q_PROPERTY(QVariant eventType READ eventTypeVariant CONSTANT)
    Q_PROPERTY(QVariant image READ imageVariant CONSTANT)
    Q_PROPERTY(QVariant location READ locationVariant CONSTANT)
    Q_PROPERTY(QVariant meetingUrl READ meetingUrlVariant CONSTANT)
    Q_PROPERTY(QVariant startTime READ startTimeVariant CONSTANT)
    Q_PROPERTY(QVariant endTime READ endTimeVariant CONSTANT)
    Q_PROPERTY(kp::Money price MEMBER price CONSTANT)
    Q_PROPERTY(bool isFree MEMBER isFree CONSTANT)
    Q_PROPERTY(int maxParticipants MEMBER maxParticipants CONSTANT)
    Q_PROPERTY(int registrationsCount MEMBER registrationsCount CONSTANT)
    Q_PROPERTY(QVariant isRegistered READ isRegisteredVariant CONSTANT)
public:
    qint64 id = 0;
    QString title;
    QString slug;
    std::optional<QString> description; // HTML
    std::optional<QString> eventType;
    std::optional<QString> image;
    std::optional<QString> location;
    std::optional<QString> meetingUrl;
    // Start and end are independent: either may be missing, and the reader does not check that the
    // end comes after the start.
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;
    Money price;
    // Read from its own key and not derived from price, so the two can disagree. The default of
    // true makes an event count as free until the reader sets the flag.
    bool isFree = true;
    // A plain int has no "not given" state, so 0 here may also be just the default.
    int maxParticipants = 0;
    // Not compared with maxParticipants anywhere in this type; the places left are for the caller
    // to work out.
    int registrationsCount = 0;
    // Has three states. Test the contained value, not just its presence: "if (isRegistered)" is
    // also true when it holds false.
    std::optional<bool> isRegistered;

    static EventItem fromJson(const Json &obj);

    QVariant descriptionVariant() const { return optVariant(description); }
    QVariant eventTypeVariant() const { return optVariant(eventType); }
    QVariant imageVariant() const { return optVariant(image); }
    QVariant locationVariant() const { return optVariant(location); }
    QVariant meetingUrlVariant() const { return optVariant(meetingUrl); }
    QVariant startTimeVariant() const { return optVariant(startTime); }
    QVariant endTimeVariant() const { return optVariant(endTime); }
    QVariant isRegisteredVariant() const { return optVariant(isRegistered); }
};

// A set of courses sold together.
struct Bundle {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QVariant description READ descriptionVariant CONSTANT)
    Q_PROPERTY(QVariant thumbnail READ thumbnailVariant CONSTANT)
    Q_PROPERTY(kp::Money price MEMBER price CONSTANT)
    Q_PROPERTY(kp::Money listTotal MEMBER listTotal CONSTANT)
    Q_PROPERTY(int savingPercent MEMBER savingPercent CONSTANT)
    Q_PROPERTY(int coursesCount MEMBER coursesCount CONSTANT)
    Q_PROPERTY(QList<kp::Course> courses MEMBER courses CONSTANT)
    Q_PROPERTY(QList<qint64> ownedCourseIds MEMBER ownedCourseIds CONSTANT)
    Q_PROPERTY(bool inCart MEMBER inCart CONSTANT)
public:
    qint64 id = 0;
    QString title;
    QString slug;
    std::optional<QString> description; // HTML
    std::optional<QString> thumbnail;
    Money price;
    // Comes ready from the reply, like savingPercent. Neither is calculated from price or from the
    // courses, so changing one of them leaves the others as they were.
    Money listTotal;
    int savingPercent = 0;
    int coursesCount = 0;
    QList<Course> courses;
    // Empty both when the user owns none of the courses and when the reply left the key out.
    QList<qint64> ownedCourseIds;
    bool inCart = false;

    // Throws FormatError when "owned_course_ids" is present but is not a list. Errors raised by
    // the price and course readers pass through as well.
    static Bundle fromJson(const Json &obj);

    QVariant descriptionVariant() const { return optVariant(description); }
    QVariant thumbnailVariant() const { return optVariant(thumbnail); }
};

// An ordered set of courses.
struct LearningPath {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QVariant description READ descriptionVariant CONSTANT)
    Q_PROPERTY(QVariant thumbnail READ thumbnailVariant CONSTANT)
    Q_PROPERTY(int coursesCount MEMBER coursesCount CONSTANT)
    Q_PROPERTY(QList<kp::Course> courses MEMBER courses CONSTANT)
public:
    QString title;
    QString slug;
    std::optional<QString> description;
    std::optional<QString> thumbnail;
    // The count the reply states, held apart from courses; use courses.size() when indexing the
    // list.
    int coursesCount = 0;
    // The position in the list is the order of the path, so code that filters or copies it must
    // keep the sequence.
    QList<Course> courses;

    static LearningPath fromJson(const Json &obj);

    QVariant descriptionVariant() const { return optVariant(description); }
    QVariant thumbnailVariant() const { return optVariant(thumbnail); }
};

// One item of a testimonials home section.
struct Testimonial {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QVariant designation READ designationVariant CONSTANT)
    Q_PROPERTY(QVariant company READ companyVariant CONSTANT)
    Q_PROPERTY(int rating MEMBER rating CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QVariant image READ imageVariant CONSTANT)
public:
    QString name;
    std::optional<QString> designation;
    std::optional<QString> company;
    // The reader applies no range of its own, so code that draws a fixed number of stars should
    // bound the value first.
    int rating = 0;
    QString message;
    std::optional<QString> image;

    // Takes a single element of HomeSection::items, not the section itself.
    static Testimonial fromJson(const Json &obj);

    QVariant designationVariant() const { return optVariant(designation); }
    QVariant companyVariant() const { return optVariant(company); }
    QVariant imageVariant() const { return optVariant(image); }
};

} // namespace kp
