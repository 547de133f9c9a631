#pragma once
// The course as the instructor builds it: the course, its sections and
// lessons, the choices for a new course, and how far a course is from being
// publishable. These readers are strict: a value of the wrong kind fails the
// whole reading with FormatError (one bad lesson fails the whole course).
#include "data/models/misc.h"

#include <QStringList>

namespace kp {

// One item of a checklist: a course's readiness and the getting-started list.
struct ChecklistItem {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString hint MEMBER hint CONSTANT)
    Q_PROPERTY(bool done MEMBER done CONSTANT)
    Q_PROPERTY(QString app MEMBER app CONSTANT)
    Q_PROPERTY(QString webUrl READ webUrlText CONSTANT)
    Q_PROPERTY(bool required MEMBER required CONSTANT)
public:
    QString key;
    QString label;
    QString hint;
    bool done = false;
    // Where the item is done: a place inside the client, or "web".
    QString app = QStringLiteral("web");
    std::optional<QString> webUrl;
    // Not required means a tip.
    bool required = false;

    static ChecklistItem fromJson(const Json &obj);
    QString webUrlText() const { return webUrl.value_or(QString()); }
};

struct CourseReadiness {
    Q_GADGET
    Q_PROPERTY(bool ready MEMBER ready CONSTANT)
    Q_PROPERTY(int score MEMBER score CONSTANT)
    Q_PROPERTY(int missingRequired MEMBER missingRequired CONSTANT)
    Q_PROPERTY(QList<kp::ChecklistItem> items MEMBER items CONSTANT)
public:
    bool ready = false;
    int score = 0; // percent
    int missingRequired = 0;
    QList<ChecklistItem> items;

    static CourseReadiness fromJson(const Json &obj);
};

struct BuilderLesson {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString lessonType MEMBER lessonType CONSTANT)
    Q_PROPERTY(QString videoSource READ videoSourceText CONSTANT)
    Q_PROPERTY(QString videoUrl READ videoUrlText CONSTANT)
    Q_PROPERTY(QString content READ contentText CONSTANT)
    Q_PROPERTY(int duration MEMBER duration CONSTANT)
    Q_PROPERTY(bool isPreview MEMBER isPreview CONSTANT)
    Q_PROPERTY(bool hasFile MEMBER hasFile CONSTANT)
    Q_PROPERTY(bool advanced MEMBER advanced CONSTANT)
public:
    qint64 id = 0;
    QString title;
    QString lessonType = QStringLiteral("text");
    std::optional<QString> videoSource;
    std::optional<QString> videoUrl;
    std::optional<QString> content;
    int duration = 0; // minutes
    bool isPreview = false;
    bool hasFile = false;
    // Settings only the academy's website edits (drip, unlock, subtitles, SCORM).
    bool advanced = false;

    static BuilderLesson fromJson(const Json &obj);
    QString videoSourceText() const { return videoSource.value_or(QString()); }
    QString videoUrlText() const { return videoUrl.value_or(QString()); }
    QString contentText() const { return content.value_or(QString()); }
};

struct BuilderSection {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QList<kp::BuilderLesson> lessons MEMBER lessons CONSTANT)
public:
    qint64 id = 0;
    QString title;
    QList<BuilderLesson> lessons; // curriculum order

    static BuilderSection fromJson(const Json &obj);
};

struct BuilderCourse {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString shortDescription READ shortDescriptionText CONSTANT)
    Q_PROPERTY(QString description READ descriptionText CONSTANT)
    Q_PROPERTY(QString courseType MEMBER courseType CONSTANT)
    Q_PROPERTY(double price MEMBER price CONSTANT)
    Q_PROPERTY(QString thumbnail READ thumbnailText CONSTANT)
    Q_PROPERTY(bool hasThumbnail MEMBER hasThumbnail CONSTANT)
    Q_PROPERTY(QStringList outcomes MEMBER outcomes CONSTANT)
    Q_PROPERTY(QString approvalStatus MEMBER approvalStatus CONSTANT)
    Q_PROPERTY(bool isPrimaryInstructor MEMBER isPrimaryInstructor CONSTANT)
    Q_PROPERTY(QString webCurriculumUrl MEMBER webCurriculumUrl CONSTANT)
    Q_PROPERTY(bool canPublish MEMBER canPublish CONSTANT)
    Q_PROPERTY(bool publishLocked MEMBER publishLocked CONSTANT)
    Q_PROPERTY(bool canSubmit READ canSubmit CONSTANT)
    Q_PROPERTY(int lessonCount READ lessonCount CONSTANT)
    Q_PROPERTY(QVariant categoryId READ categoryIdVariant CONSTANT)
    Q_PROPERTY(QVariant levelId READ levelIdVariant CONSTANT)
    Q_PROPERTY(QVariant discountPrice READ discountPriceVariant CONSTANT)
    Q_PROPERTY(QList<kp::BuilderSection> sections MEMBER sections CONSTANT)
    Q_PROPERTY(kp::CourseReadiness readiness MEMBER readiness CONSTANT)
public:
    qint64 id = 0;
    QString title;
    std::optional<QString> shortDescription;
    std::optional<QString> description; // paragraphs as HTML
    std::optional<qint64> categoryId;
    std::optional<qint64> levelId;
    QString courseType = QStringLiteral("free");
    double price = 0.0;
    std::optional<double> discountPrice;
    std::optional<QString> thumbnail;
    bool hasThumbnail = false;
    QStringList outcomes;
    QString approvalStatus = QStringLiteral("draft");
    bool isPrimaryInstructor = true;
    // The course's page on the website for what the client does not edit.
    QString webCurriculumUrl;
    QList<BuilderSection> sections;
    CourseReadiness readiness;
    bool canPublish = false;
    bool publishLocked = false;

    static BuilderCourse fromJson(const Json &obj);

    // Only the primary instructor submits, and only a draft or rejected course.
    bool canSubmit() const;
    int lessonCount() const;

    QString shortDescriptionText() const { return shortDescription.value_or(QString()); }
    QString descriptionText() const { return description.value_or(QString()); }
    QString thumbnailText() const { return thumbnail.value_or(QString()); }
    QVariant categoryIdVariant() const { return optVariant(categoryId); }
    QVariant levelIdVariant() const { return optVariant(levelId); }
    QVariant discountPriceVariant() const { return optVariant(discountPrice); }
};

// One choice of the category or level lists.
struct IdName {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
public:
    qint64 id = 0;
    QString name;

    static IdName fromJson(const Json &obj);
};

struct BuilderOptions {
    Q_GADGET
    Q_PROPERTY(bool canCreate MEMBER canCreate CONSTANT)
    Q_PROPERTY(QString pendingReason READ pendingReasonText CONSTANT)
    Q_PROPERTY(QString currency MEMBER currency CONSTANT)
    Q_PROPERTY(QList<kp::IdName> categories MEMBER categories CONSTANT)
    Q_PROPERTY(QList<kp::IdName> levels MEMBER levels CONSTANT)
public:
    bool canCreate = false;
    std::optional<QString> pendingReason; // shown when canCreate is false
    QList<IdName> categories;
    QList<IdName> levels;
    QString currency; // prices are entered in it

    static BuilderOptions fromJson(const Json &obj);
    QString pendingReasonText() const { return pendingReason.value_or(QString()); }
};

} // namespace kp
