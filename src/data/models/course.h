/*
 * Carries one decoded server reply from JSON to the screens as plain value records. Static
 * fromJson functions build the records, and nested records sit by value inside their parent, so a
 * CourseDetail owns its sections and each Section owns its lessons and quizzes. Plain fields are
 * exposed directly as properties, while optional ones go through a getter that wraps them with
 * optVariant. Properties are constant once read, except the completion and bookmark marks of a
 * Lesson. Since records are copied as values, marking one copy of a Lesson leaves other copies
 * unchanged.
 */
#pragma once
// Courses and their contents as the server describes them. These records read
// strictly (kp::strict): a number, flag or list of the wrong JSON kind throws
// FormatError and fails the whole reading.
#include "data/models/misc.h"
#include "data/models/user.h"

namespace kp {

// Declared ahead of Course because std::optional<Category> needs the complete type there. The same
// rule fixes the order of the other records below: a part comes before the record that holds it.
struct Category {
    // Q_GADGET gives a value type readable properties without QObject, so there are no change
    // signals to bind to. The macro ends in a private section, which is why the structs here
    // reopen a public one; without it the fields and fromJson would be out of reach.
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QVariant image READ imageVariant CONSTANT)
    Q_PROPERTY(qint64 coursesCount MEMBER coursesCount CONSTANT)
public:
    QString name;
    QString slug;
    std::optional<QString> image;
    qint64 coursesCount = 0;

    static Category fromJson(const Json &obj);
    // An optional field takes three pieces: the field, a getter like this one, and a property that
    // READs the getter. QML cannot look inside a std::optional, so exposing the field with MEMBER
    // would not do.
    QVariant imageVariant() const { return optVariant(image); }
};

// A catalogue card of a course.
struct Course {
    // Property types keep their kp:: prefix even inside the namespace, because moc records the
    // type name as it is written and lookups from outside need the full name.
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QVariant shortDescription READ shortDescriptionVariant CONSTANT)
    Q_PROPERTY(QVariant thumbnail READ thumbnailVariant CONSTANT)
    Q_PROPERTY(QVariant level READ levelVariant CONSTANT)
    Q_PROPERTY(QVariant language READ languageVariant CONSTANT)
    Q_PROPERTY(QString courseType MEMBER courseType CONSTANT)
    Q_PROPERTY(QString productType MEMBER productType CONSTANT)
    Q_PROPERTY(bool isFree MEMBER isFree CONSTANT)
    Q_PROPERTY(kp::Money price MEMBER price CONSTANT)
    Q_PROPERTY(QVariant discountPrice READ discountPriceVariant CONSTANT)
    Q_PROPERTY(kp::Money currentPrice MEMBER currentPrice CONSTANT)
    Q_PROPERTY(double averageRating MEMBER averageRating CONSTANT)
    Q_PROPERTY(qint64 reviewsCount MEMBER reviewsCount CONSTANT)
    Q_PROPERTY(qint64 totalEnrollments MEMBER totalEnrollments CONSTANT)
    Q_PROPERTY(qint64 totalLessons MEMBER totalLessons CONSTANT)
    Q_PROPERTY(qint64 totalDuration MEMBER totalDuration CONSTANT)
    Q_PROPERTY(bool isFeatured MEMBER isFeatured CONSTANT)
    Q_PROPERTY(QVariant instructor READ instructorVariant CONSTANT)
    Q_PROPERTY(QVariant category READ categoryVariant CONSTANT)
    Q_PROPERTY(QVariant isEnrolled READ isEnrolledVariant CONSTANT)
    Q_PROPERTY(QVariant isWishlisted READ isWishlistedVariant CONSTANT)
    Q_PROPERTY(QVariant inCart READ inCartVariant CONSTANT)
    Q_PROPERTY(QVariant progress READ progressVariant CONSTANT)
    Q_PROPERTY(QVariant approvalStatus READ approvalStatusVariant CONSTANT)
    Q_PROPERTY(QVariant isPublished READ isPublishedVariant CONSTANT)
    Q_PROPERTY(QVariant isAvailable READ isAvailableVariant CONSTANT)
    Q_PROPERTY(QVariant unavailableReason READ unavailableReasonVariant CONSTANT)
    Q_PROPERTY(qint64 coInstructorCount MEMBER coInstructorCount CONSTANT)
    Q_PROPERTY(bool isPrimaryInstructor MEMBER isPrimaryInstructor CONSTANT)
    Q_PROPERTY(bool canEdit MEMBER canEdit CONSTANT)
    Q_PROPERTY(bool canPublish MEMBER canPublish CONSTANT)
    Q_PROPERTY(bool publishLocked MEMBER publishLocked CONSTANT)
    Q_PROPERTY(bool isTestSeries READ isTestSeries CONSTANT)
    Q_PROPERTY(QString instructorLabel READ instructorLabel CONSTANT)
public:
    // Stays 0 until a reading sets it, so a default Course has no usable id.
    qint64 id = 0;
    QString title;
    QString slug;
    std::optional<QString> shortDescription;
    std::optional<QString> thumbnail;
    std::optional<QString> level;
    std::optional<QString> language;
    // Starts in step with isFree, which starts false. Nothing in this struct keeps the two in
    // agreement, so code that builds a Course by hand has to set both.
    QString courseType = QStringLiteral("paid");
    // Decides isTestSeries; with this starting value a Course counts as an ordinary one.
    QString productType = QStringLiteral("course");
    bool isFree = false;
    Money price;
    // None means that no discount price was given, which is not the same as a discount price of
    // zero.
    std::optional<Money> discountPrice;
    // Stored, not worked out here from price and discountPrice. Changing either of those in place
    // leaves this one as it was.
    Money currentPrice;
    double averageRating = 0.0;
    qint64 reviewsCount = 0;
    qint64 totalEnrollments = 0;
    qint64 totalLessons = 0;
    qint64 totalDuration = 0; // minutes
    bool isFeatured = false;
    std::optional<AppUser> instructor;
    std::optional<Category> category;
    // For this and the other optional flags, "if (isEnrolled)" asks whether a value is present,
    // not whether it is true: an optional holding false passes that test. Use value_or(false), or
    // compare with true, when the answer itself matters.
    std::optional<bool> isEnrolled; // none: the server did not say
    std::optional<bool> isWishlisted;
    std::optional<bool> inCart;
    // 0 is a real value, nothing done so far, while none means there is no figure to show. Testing
    // the number alone would merge the two.
    std::optional<qint64> progress; // percent 0-100
    std::optional<QString> approvalStatus;
    std::optional<bool> isPublished;
    std::optional<bool> isAvailable;
    // Separate from isAvailable: the types allow a course that is unavailable with no reason, so a
    // reader has to cope with none.
    std::optional<QString> unavailableReason;
    // Supplies the N of instructorLabel: a count of 2 puts " +2" after the instructor's name.
    qint64 coInstructorCount = 0;
    // The rights start uneven: a Course that was told nothing counts as led by its instructor and
    // editable, but not as publishable. Code that relies on these flags should work on a Course
    // that has been read, not on a default one.
    bool isPrimaryInstructor = true;
    bool canEdit = true;
    bool canPublish = false;
    // Kept apart from canPublish, and nothing here combines them, so a caller that cares about the
    // lock must look at both.
    bool publishLocked = false;

    static Course fromJson(const Json &obj);
    // An array of course objects; absent gives an empty list.
    static QList<Course> list(const Json &value);

    // The match is exact and case-sensitive: "test_series" gives true, "Test_Series" and the
    // starting "course" give false.
    bool isTestSeries() const { return productType == QLatin1String("test_series"); }
    // The instructor's name, with " +N" for N co-instructors.
    QString instructorLabel() const;

    QVariant shortDescriptionVariant() const { return optVariant(shortDescription); }
    QVariant thumbnailVariant() const { return optVariant(thumbnail); }
    QVariant levelVariant() const { return optVariant(level); }
    QVariant languageVariant() const { return optVariant(language); }
    QVariant discountPriceVariant() const { return optVariant(discountPrice); }
    QVariant instructorVariant() const { return optVariant(instructor); }
    QVariant categoryVariant() const { return optVariant(category); }
    QVariant isEnrolledVariant() const { return optVariant(isEnrolled); }
    QVariant isWishlistedVariant() const { return optVariant(isWishlisted); }
    QVariant inCartVariant() const { return optVariant(inCart); }
    QVariant progressVariant() const { return optVariant(progress); }
    QVariant approvalStatusVariant() const { return optVariant(approvalStatus); }
    QVariant isPublishedVariant() const { return optVariant(isPublished); }
    QVariant isAvailableVariant() const { return optVariant(isAvailable); }
    QVariant unavailableReasonVariant() const { return optVariant(unavailableReason); }

protected:
    // Fills a Course that already exists instead of returning a new one, so a derived record can
    // have its Course part filled in place. It is protected because only Course and its
    // descendants need that; others go through fromJson.
    static void readInto(Course &course, const Json &obj);
};

// One member of a course's teaching team.
struct CourseInstructor {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QVariant avatar READ avatarVariant CONSTANT)
    Q_PROPERTY(QVariant headline READ headlineVariant CONSTANT)
    Q_PROPERTY(bool isPrimary MEMBER isPrimary CONSTANT)
public:
    // Starts at 0, which list treats as no id: members with 0 or -3 are both left out.
    qint64 id = 0;
    QString name;
    std::optional<QString> avatar;
    std::optional<QString> headline; // none also for an empty text
    // Also governs the order that list gives, where primary members come before the rest.
    bool isPrimary = false;

    static CourseInstructor fromJson(const Json &obj);
    // Skips non-objects and members without a positive id; primary members first.
    static QList<CourseInstructor> list(const Json &value);

    QVariant avatarVariant() const { return optVariant(avatar); }
    QVariant headlineVariant() const { return optVariant(headline); }
};

// One record serves for reviews with or without a named student or course, so both are optional
// and a view must handle their absence.
struct Review {
    Q_GADGET
    Q_PROPERTY(qint64 rating MEMBER rating CONSTANT)
    Q_PROPERTY(QVariant review READ reviewVariant CONSTANT)
    Q_PROPERTY(QVariant student READ studentVariant CONSTANT)
    Q_PROPERTY(QVariant courseTitle READ courseTitleVariant CONSTANT)
    Q_PROPERTY(QVariant createdAt READ createdAtVariant CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(bool isPending READ isPending CONSTANT)
public:
    qint64 rating = 0;
    std::optional<QString> review;
    std::optional<AppUser> student;
    std::optional<QString> courseTitle;
    std::optional<QDateTime> createdAt;
    // A default Review counts as approved, so isPending is false until a reading says otherwise.
    QString status = QStringLiteral("approved");

    static Review fromJson(const Json &obj);
    // Only the exact text "pending" counts. Any other status, known or not, reads as not pending,
    // so a new server status would be shown like a settled one.
    bool isPending() const { return status == QLatin1String("pending"); }

    QVariant reviewVariant() const { return optVariant(review); }
    QVariant studentVariant() const { return optVariant(student); }
    QVariant courseTitleVariant() const { return optVariant(courseTitle); }
    QVariant createdAtVariant() const { return optVariant(createdAt); }
};

// Both texts are plain strings, so the record has no separate state for a missing question or
// answer.
struct Faq {
    Q_GADGET
    Q_PROPERTY(QString question MEMBER question CONSTANT)
    Q_PROPERTY(QString answer MEMBER answer CONSTANT)
public:
    QString question;
    QString answer;

    static Faq fromJson(const Json &obj);
};

// Has no fields, so its worth lies in the check: a subtitle entry with a key of the wrong kind
// still raises an error instead of passing unnoticed.
struct LessonSubtitle {
    Q_GADGET
public:
    // Keeps nothing: the kinds of its keys are checked, their values dropped.
    static LessonSubtitle fromJson(const Json &obj);
};

// The addresses are separate fields, and only url is a plain string. A player has to test embedUrl
// and downloadUrl for presence before using them.
struct LessonVideo {
    Q_GADGET
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QVariant embedUrl READ embedUrlVariant CONSTANT)
    Q_PROPERTY(bool isDirect MEMBER isDirect CONSTANT)
    Q_PROPERTY(bool hls MEMBER hls CONSTANT)
    Q_PROPERTY(QVariant downloadUrl READ downloadUrlVariant CONSTANT)
public:
    QString url;
    QString kind = QStringLiteral("video");
    std::optional<QString> embedUrl;
    // isDirect and hls are independent flags that both start false; the type itself does not rule
    // out both being true.
    bool isDirect = false;
    bool hls = false;
    std::optional<QString> downloadUrl;

    static LessonVideo fromJson(const Json &obj);

    QVariant embedUrlVariant() const { return optVariant(embedUrl); }
    QVariant downloadUrlVariant() const { return optVariant(downloadUrl); }
};

// The url is optional while the title is not, so a resource can be listed by name with nothing to
// open.
struct LessonResource {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QVariant fileType READ fileTypeVariant CONSTANT)
    Q_PROPERTY(qint64 fileSize MEMBER fileSize CONSTANT)
    Q_PROPERTY(QVariant url READ urlVariant CONSTANT)
public:
    QString title;
    std::optional<QString> fileType;
    // 0 is also the starting value, so it cannot be told from an empty file.
    qint64 fileSize = 0; // bytes
    std::optional<QString> url;

    static LessonResource fromJson(const Json &obj);

    QVariant fileTypeVariant() const { return optVariant(fileType); }
    QVariant urlVariant() const { return optVariant(url); }
};

// Being present is not the same as being on: a Lesson may hold a watermark whose enabled is false.
// Check the optional first, then the flag.
struct LessonWatermark {
    Q_GADGET
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(double opacity MEMBER opacity CONSTANT)
    Q_PROPERTY(qint64 interval MEMBER interval CONSTANT)
public:
    bool enabled = false;
    QString text;
    // Opacity and interval start with values of their own while enabled starts false, so filled-in
    // settings are no sign that a watermark should be drawn.
    double opacity = 0.28;
    qint64 interval = 8; // seconds

    static LessonWatermark fromJson(const Json &obj);
};

// The same type serves as a row in a Section and as an opened lesson, which is why its heavier
// parts, such as content and video, are optional.
struct Lesson {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString lessonType MEMBER lessonType CONSTANT)
    Q_PROPERTY(qint64 duration MEMBER duration CONSTANT)
    Q_PROPERTY(bool isPreview MEMBER isPreview CONSTANT)
    Q_PROPERTY(bool unlocked MEMBER unlocked CONSTANT)
    // Writable: a screen marks them in place and its list updates that row.
    Q_PROPERTY(bool isCompleted MEMBER isCompleted)
    Q_PROPERTY(bool isBookmarked MEMBER isBookmarked)
    Q_PROPERTY(QVariant content READ contentVariant CONSTANT)
    Q_PROPERTY(QVariant video READ videoVariant CONSTANT)
    Q_PROPERTY(QVariant fileUrl READ fileUrlVariant CONSTANT)
    Q_PROPERTY(QList<kp::LessonResource> resources MEMBER resources CONSTANT)
    Q_PROPERTY(QVariant prevLessonId READ prevLessonIdVariant CONSTANT)
    Q_PROPERTY(QVariant nextLessonId READ nextLessonIdVariant CONSTANT)
    Q_PROPERTY(QVariant scormLaunchUrl READ scormLaunchUrlVariant CONSTANT)
    Q_PROPERTY(qint64 lastPositionSeconds MEMBER lastPositionSeconds CONSTANT)
    Q_PROPERTY(qint64 watchTimeSeconds MEMBER watchTimeSeconds CONSTANT)
    Q_PROPERTY(QVariant watermark READ watermarkVariant CONSTANT)
public:
    qint64 id = 0;
    QString title;
    QString lessonType = QStringLiteral("video");
    qint64 duration = 0; // minutes
    bool isPreview = false;
    bool unlocked = false;
    // The player sets these two in place after a successful completion or toggle.
    bool isCompleted = false;
    // Like isCompleted, its property has no CONSTANT, and that is what makes a MEMBER property
    // writable. Adding CONSTANT would stop a screen from setting it.
    bool isBookmarked = false;
    std::optional<QString> content; // HTML
    // May be none even when lessonType is "video", which is also the starting type, so test this
    // field and not the type before playing.
    std::optional<LessonVideo> video;
    std::optional<QString> fileUrl;
    QList<LessonResource> resources;
    // Neighbours are kept as ids because a Lesson cannot contain another Lesson by value. None
    // means there is no neighbour to go to; 0 is not used as a marker.
    std::optional<qint64> prevLessonId;
    std::optional<qint64> nextLessonId;
    std::optional<QString> scormLaunchUrl;
    // In seconds, unlike duration, which is in minutes. For a lesson with duration 10, a position
    // of 300 is halfway, since 10 * 60 is 600.
    qint64 lastPositionSeconds = 0;
    qint64 watchTimeSeconds = 0;
    std::optional<LessonWatermark> watermark;

    static Lesson fromJson(const Json &obj);

    QVariant contentVariant() const { return optVariant(content); }
    QVariant videoVariant() const { return optVariant(video); }
    QVariant fileUrlVariant() const { return optVariant(fileUrl); }
    QVariant prevLessonIdVariant() const { return optVariant(prevLessonId); }
    QVariant nextLessonIdVariant() const { return optVariant(nextLessonId); }
    QVariant scormLaunchUrlVariant() const { return optVariant(scormLaunchUrl); }
    QVariant watermarkVariant() const { return optVariant(watermark); }
};

// A quiz or exam as listed in a curriculum.
struct QuizStub {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(qint64 durationMinutes MEMBER durationMinutes CONSTANT)
    Q_PROPERTY(double passingScore MEMBER passingScore CONSTANT)
    Q_PROPERTY(qint64 maxAttempts MEMBER maxAttempts CONSTANT)
    Q_PROPERTY(qint64 attemptsUsed MEMBER attemptsUsed CONSTANT)
    Q_PROPERTY(QVariant bestPercentage READ bestPercentageVariant CONSTANT)
    Q_PROPERTY(bool passed MEMBER passed CONSTANT)
    Q_PROPERTY(bool canAttempt MEMBER canAttempt CONSTANT)
    Q_PROPERTY(qint64 questionsCount MEMBER questionsCount CONSTANT)
    Q_PROPERTY(bool isPublic MEMBER isPublic CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QVariant availableFrom READ availableFromVariant CONSTANT)
    Q_PROPERTY(QVariant availableUntil READ availableUntilVariant CONSTANT)
    Q_PROPERTY(QVariant resultPublishAt READ resultPublishAtVariant CONSTANT)
    Q_PROPERTY(bool resultsPublished MEMBER resultsPublished CONSTANT)
    Q_PROPERTY(QVariant lastAttemptId READ lastAttemptIdVariant CONSTANT)
public:
    qint64 id = 0;
    QString title;
    qint64 durationMinutes = 0;
    double passingScore = 0.0; // percent
    qint64 maxAttempts = 0;
    qint64 attemptsUsed = 0;
    // None means no score is known, while 0 is a score of nothing. Showing none as 0 would claim
    // an attempt that may not exist.
    std::optional<double> bestPercentage;
    bool passed = false;
    // Stored, not derived from the attempt counters: a default stub has 0 of 0 attempts used and
    // still says true. Comparing attemptsUsed with maxAttempts is therefore no substitute for
    // reading this flag.
    bool canAttempt = true;
    qint64 questionsCount = 0;
    bool isPublic = false;
    // Held beside the availability dates and not recomputed from them, so it does not change by
    // itself when availableFrom or availableUntil passes while a screen is open.
    QString status = QStringLiteral("open"); // also "upcoming", "live", "ended"
    std::optional<QDateTime> availableFrom;
    std::optional<QDateTime> availableUntil;
    std::optional<QDateTime> resultPublishAt;
    // Starts true, so results count as published unless a reading sets this to false;
    // resultPublishAt alone does not hold them back here.
    bool resultsPublished = true;
    std::optional<qint64> lastAttemptId;

    static QuizStub fromJson(const Json &obj);

    QVariant bestPercentageVariant() const { return optVariant(bestPercentage); }
    QVariant availableFromVariant() const { return optVariant(availableFrom); }
    QVariant availableUntilVariant() const { return optVariant(availableUntil); }
    QVariant resultPublishAtVariant() const { return optVariant(resultPublishAt); }
    QVariant lastAttemptIdVariant() const { return optVariant(lastAttemptId); }
};

// An assignment as listed in a curriculum.
struct AssignmentStub {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(qint64 maxMarks MEMBER maxMarks CONSTANT)
    Q_PROPERTY(QVariant dueDate READ dueDateVariant CONSTANT)
    Q_PROPERTY(QVariant submissionStatus READ submissionStatusVariant CONSTANT)
    Q_PROPERTY(QVariant marksObtained READ marksObtainedVariant CONSTANT)
public:
    qint64 id = 0;
    QString title;
    qint64 maxMarks = 0;
    std::optional<QDateTime> dueDate;
    std::optional<QString> submissionStatus;
    // A double although maxMarks is whole, so 7.5 out of 10 fits. None means no marks, which
    // differs from 0 marks.
    std::optional<double> marksObtained;

    static AssignmentStub fromJson(const Json &obj);

    QVariant dueDateVariant() const { return optVariant(dueDate); }
    QVariant submissionStatusVariant() const { return optVariant(submissionStatus); }
    QVariant marksObtainedVariant() const { return optVariant(marksObtained); }
};

// Lessons and quizzes are two separate lists, each with its own order. How a quiz was placed
// between two lessons cannot be recovered from them.
struct Section {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QList<kp::Lesson> lessons MEMBER lessons CONSTANT)
    Q_PROPERTY(QList<kp::QuizStub> quizzes MEMBER quizzes CONSTANT)
public:
    QString title;
    QList<Lesson> lessons;
    QList<QuizStub> quizzes;

    static Section fromJson(const Json &obj);
};

// allCourses and coursesCount are independent values, so a count of 0 does not by itself say that
// the plan covers nothing.
struct MembershipPlan {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QVariant description READ descriptionVariant CONSTANT)
    Q_PROPERTY(kp::Money price MEMBER price CONSTANT)
    Q_PROPERTY(QString cycleLabel MEMBER cycleLabel CONSTANT)
    Q_PROPERTY(bool allCourses MEMBER allCourses CONSTANT)
    Q_PROPERTY(QStringList features MEMBER features CONSTANT)
    Q_PROPERTY(bool isFeatured MEMBER isFeatured CONSTANT)
    Q_PROPERTY(qint64 coursesCount MEMBER coursesCount CONSTANT)
    Q_PROPERTY(bool allowAutoRenew MEMBER allowAutoRenew CONSTANT)
public:
    qint64 id = 0;
    QString name;
    QString slug;
    std::optional<QString> description;
    Money price;
    QString cycleLabel;
    bool allCourses = false;
    QStringList features;
    bool isFeatured = false;
    qint64 coursesCount = 0;
    bool allowAutoRenew = false;

    static MembershipPlan fromJson(const Json &obj);

    QVariant descriptionVariant() const { return optVariant(description); }
};

// The full course page.
struct CourseDetail : Course {
    // Course is a gadget too, so its properties are readable here as well and are not declared
    // again. Copying a CourseDetail into a Course keeps only the card and drops the fields below.
    Q_GADGET
    Q_PROPERTY(QVariant description READ descriptionVariant CONSTANT)
    Q_PROPERTY(QStringList requirements MEMBER requirements CONSTANT)
    Q_PROPERTY(QStringList outcomes MEMBER outcomes CONSTANT)
    Q_PROPERTY(QStringList targetAudience MEMBER targetAudience CONSTANT)
    Q_PROPERTY(QVariant previewEmbedUrl READ previewEmbedUrlVariant CONSTANT)
    Q_PROPERTY(QList<kp::Section> sections MEMBER sections CONSTANT)
    Q_PROPERTY(QList<kp::QuizStub> quizzes MEMBER quizzes CONSTANT)
    Q_PROPERTY(QVariant instructorProfile READ instructorProfileVariant CONSTANT)
    Q_PROPERTY(QList<kp::CourseInstructor> instructors MEMBER instructors CONSTANT)
    Q_PROPERTY(QList<kp::Faq> faqs MEMBER faqs CONSTANT)
    Q_PROPERTY(QList<kp::MembershipPlan> membershipPlans MEMBER membershipPlans CONSTANT)
    Q_PROPERTY(QList<kp::Review> reviews MEMBER reviews CONSTANT)
    Q_PROPERTY(QList<kp::Course> related MEMBER related CONSTANT)
public:
    std::optional<QString> description; // HTML
    QStringList requirements;
    QStringList outcomes;
    QStringList targetAudience;
    std::optional<QString> previewEmbedUrl;
    QList<Section> sections;
    // Not a total: quizzes inside sections are held there. With one quiz here and two sections
    // holding one each, the course has 1 + 1 + 1 = 3.
    QList<QuizStub> quizzes; // course-level quizzes
    // A third view of the teachers, next to the inherited instructor and the instructors list.
    // Nothing here ties them together, so one may be present without the others.
    std::optional<Instructor> instructorProfile;
    QList<CourseInstructor> instructors;
    QList<Faq> faqs;
    QList<MembershipPlan> membershipPlans;
    QList<Review> reviews;
    // Cards and not full details, so a related course brings no sections or further related
    // courses with it.
    QList<Course> related;

    // Hides Course::fromJson, so the type named in the call decides how much is read. The
    // inherited list still returns plain Course cards.
    static CourseDetail fromJson(const Json &obj);

    QVariant descriptionVariant() const { return optVariant(description); }
    QVariant previewEmbedUrlVariant() const { return optVariant(previewEmbedUrl); }
    QVariant instructorProfileVariant() const { return optVariant(instructorProfile); }
};

} // namespace kp
