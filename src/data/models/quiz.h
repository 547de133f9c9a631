#pragma once
// Quizzes and exams as the server sends them: the quiz to take, the result of
// an attempt with its review and standing, proctoring answers, merit lists
// and the exam calendar. Read leniently; only lists and "is_correct" are strict.
#include "data/models/misc.h"

#include <QStringList>

namespace kp {

// The proctoring settings of a quiz; anything but an object reads as all off.
struct QuizProctoring {
    Q_GADGET
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
    Q_PROPERTY(bool requireFullscreen MEMBER requireFullscreen CONSTANT)
    Q_PROPERTY(bool detectTabSwitch MEMBER detectTabSwitch CONSTANT)
    Q_PROPERTY(bool blockCopyPaste MEMBER blockCopyPaste CONSTANT)
    Q_PROPERTY(int maxViolations MEMBER maxViolations CONSTANT)
    Q_PROPERTY(QStringList rules READ rules CONSTANT)
public:
    bool enabled = false;
    bool requireFullscreen = false;
    bool detectTabSwitch = false;
    bool blockCopyPaste = false;
    int maxViolations = 0;

    static QuizProctoring fromJson(const Json &value);
    // The all-off settings, used while no quiz is loaded.
    static const QuizProctoring &off();

    // The translated rule lines shown before and during the quiz.
    QStringList rules() const;
};

// A language the questions of a multi-language quiz can be shown in.
struct QuizLanguage {
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(bool rtl MEMBER rtl CONSTANT)
public:
    QString code;
    QString name;
    bool rtl = false;

    static QuizLanguage fromJson(const Json &obj);
};

// An answer option, or a right-hand item of a matching question.
struct QuizOption {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QVariant isCorrect READ isCorrectVariant CONSTANT)
    Q_PROPERTY(QString matchText READ matchTextValue CONSTANT)
    Q_PROPERTY(int sortOrder MEMBER sortOrder CONSTANT)
public:
    qint64 id = 0;
    QString text;
    lenient::TextMap translations;
    std::optional<bool> isCorrect;
    std::optional<QString> matchText;
    int sortOrder = 0;

    // An "is_correct" that is neither a boolean nor null throws FormatError.
    static QuizOption fromJson(const Json &obj);

    Q_INVOKABLE QString textIn(const QString &language) const;

    QVariant isCorrectVariant() const { return isCorrect ? QVariant(*isCorrect) : QVariant(); }
    QString matchTextValue() const { return matchText.value_or(QString()); }
};

// A question to answer, or, in a result's review, the question with the
// learner's answer and its verdict.
struct QuizQuestion {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString question MEMBER question CONSTANT)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(int marks MEMBER marks CONSTANT)
    Q_PROPERTY(QList<kp::QuizOption> options MEMBER options CONSTANT)
    Q_PROPERTY(QList<kp::QuizOption> matches MEMBER matches CONSTANT)
    Q_PROPERTY(QString explanation READ explanationText CONSTANT)
    Q_PROPERTY(QVariant selectedOptionId READ selectedOptionIdVariant CONSTANT)
    Q_PROPERTY(QList<qint64> selectedOptionIds MEMBER selectedOptionIds CONSTANT)
    Q_PROPERTY(QString answerText READ answerTextValue CONSTANT)
    Q_PROPERTY(QVariant isCorrect READ isCorrectVariant CONSTANT)
public:
    qint64 id = 0;
    QString question;
    lenient::TextMap translations;
    QString type = QStringLiteral("mcq");
    int marks = 0;
    double marksValue = 0; // "marks" as sent, for the marks writer (a whole number, or "—" out of range)
    QList<QuizOption> options;
    QList<QuizOption> matches;
    std::optional<QString> explanation;
    std::optional<qint64> selectedOptionId;
    QList<qint64> selectedOptionIds;
    std::optional<QString> answerText;
    std::optional<bool> isCorrect;

    static QuizQuestion fromJson(const Json &obj);

    Q_INVOKABLE QString textIn(const QString &language) const;
    // The learner's pairs of a matching question (option id -> match id), in
    // the order the answer text holds them; empty when it cannot be read.
    QList<QPair<qint64, qint64>> chosenPairs() const;

    QString explanationText() const { return explanation.value_or(QString()); }
    QVariant selectedOptionIdVariant() const { return selectedOptionId ? QVariant(*selectedOptionId) : QVariant(); }
    QString answerTextValue() const { return answerText.value_or(QString()); }
    QVariant isCorrectVariant() const { return isCorrect ? QVariant(*isCorrect) : QVariant(); }
};

// The quiz or exam to take.
struct Quiz {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int duration MEMBER duration CONSTANT)
    Q_PROPERTY(QList<kp::QuizQuestion> questions MEMBER questions CONSTANT)
    Q_PROPERTY(QVariant attemptId READ attemptIdVariant CONSTANT)
    Q_PROPERTY(kp::QuizProctoring proctoring MEMBER proctoring CONSTANT)
    Q_PROPERTY(QList<kp::QuizLanguage> languages MEMBER languages CONSTANT)
    Q_PROPERTY(QString defaultLanguage READ defaultLanguageText CONSTANT)
public:
    QString title;
    // Minutes.
    int duration = 0;
    QList<QuizQuestion> questions;
    // The attempt the server opened for this fetch.
    std::optional<qint64> attemptId;
    QuizProctoring proctoring;
    QList<QuizLanguage> languages;
    std::optional<QString> defaultLanguage;

    static Quiz fromJson(const Json &obj);

    QVariant attemptIdVariant() const { return attemptId ? QVariant(*attemptId) : QVariant(); }
    QString defaultLanguageText() const { return defaultLanguage.value_or(QString()); }
};

// The merit standing of an attempt among the ranked attempts of its quiz.
struct QuizStanding {
    Q_GADGET
    Q_PROPERTY(int rank MEMBER rank CONSTANT)
    Q_PROPERTY(int total MEMBER total CONSTANT)
    Q_PROPERTY(int percentile MEMBER percentile CONSTANT)
    Q_PROPERTY(double topMarks MEMBER topMarks CONSTANT)
    Q_PROPERTY(double averageMarks MEMBER averageMarks CONSTANT)
    Q_PROPERTY(QVariant rankedAttemptId READ rankedAttemptIdVariant CONSTANT)
public:
    int rank = 0;
    int total = 0;
    int percentile = 0;
    double topMarks = 0.0;
    double averageMarks = 0.0;
    std::optional<qint64> rankedAttemptId;

    static QuizStanding fromJson(const Json &obj);

    QVariant rankedAttemptIdVariant() const { return rankedAttemptId ? QVariant(*rankedAttemptId) : QVariant(); }
};

// The analysis of one subject within an attempt.
struct SubjectStat {
    Q_GADGET
    Q_PROPERTY(QString subject MEMBER subject CONSTANT)
    Q_PROPERTY(int correct MEMBER correct CONSTANT)
    Q_PROPERTY(int wrong MEMBER wrong CONSTANT)
    Q_PROPERTY(int skipped MEMBER skipped CONSTANT)
    Q_PROPERTY(int accuracy MEMBER accuracy CONSTANT)
    Q_PROPERTY(int score MEMBER score CONSTANT)
public:
    QString subject;
    int correct = 0;
    int wrong = 0;
    int skipped = 0;
    int accuracy = 0; // percent
    int score = 0;    // percent

    static SubjectStat fromJson(const Json &obj);
};

// The result of one attempt; any value reads (a non-object as all defaults).
struct QuizResult {
    Q_GADGET
    Q_PROPERTY(QVariant attemptId READ attemptIdVariant CONSTANT)
    Q_PROPERTY(QVariant quizId READ quizIdVariant CONSTANT)
    Q_PROPERTY(double obtainedMarks MEMBER obtainedMarks CONSTANT)
    Q_PROPERTY(double totalMarks MEMBER totalMarks CONSTANT)
    Q_PROPERTY(double percentage MEMBER percentage CONSTANT)
    Q_PROPERTY(bool passed MEMBER passed CONSTANT)
    Q_PROPERTY(double passingScore MEMBER passingScore CONSTANT)
    Q_PROPERTY(QList<kp::QuizQuestion> review MEMBER review CONSTANT)
    Q_PROPERTY(QString quizTitle READ quizTitleText CONSTANT)
    Q_PROPERTY(int violations MEMBER violations CONSTANT)
    Q_PROPERTY(bool autoSubmitted MEMBER autoSubmitted CONSTANT)
    Q_PROPERTY(bool resultsPublished MEMBER resultsPublished CONSTANT)
    Q_PROPERTY(QDateTime resultPublishAt READ resultPublishAtValue CONSTANT)
    Q_PROPERTY(QVariant standing READ standingVariant CONSTANT)
    Q_PROPERTY(QList<kp::SubjectStat> subjects MEMBER subjects CONSTANT)
    Q_PROPERTY(bool meritList MEMBER meritList CONSTANT)
public:
    std::optional<qint64> attemptId;
    std::optional<qint64> quizId;
    double obtainedMarks = 0.0;
    double totalMarks = 0.0;
    double percentage = 0.0;
    bool passed = false;
    double passingScore = 0.0;
    QList<QuizQuestion> review;
    std::optional<QString> quizTitle;
    int violations = 0;
    bool autoSubmitted = false;
    // False: the score is withheld until resultPublishAt.
    bool resultsPublished = true;
    std::optional<QDateTime> resultPublishAt;
    std::optional<QuizStanding> standing;
    QList<SubjectStat> subjects;
    bool meritList = false;

    static QuizResult fromJson(const Json &value);

    QVariant attemptIdVariant() const { return attemptId ? QVariant(*attemptId) : QVariant(); }
    QVariant quizIdVariant() const { return quizId ? QVariant(*quizId) : QVariant(); }
    QString quizTitleText() const { return quizTitle.value_or(QString()); }
    QDateTime resultPublishAtValue() const { return resultPublishAt.value_or(QDateTime()); }
    QVariant standingVariant() const { return standing ? QVariant::fromValue(*standing) : QVariant(); }
};

// The server's answer to a proctoring report.
struct ViolationOutcome {
    Q_GADGET
    Q_PROPERTY(int violations MEMBER violations CONSTANT)
    Q_PROPERTY(QVariant remaining READ remainingVariant CONSTANT)
    Q_PROPERTY(bool forceSubmit MEMBER forceSubmit CONSTANT)
public:
    int violations = 0;
    // Warnings left before the server forces submission; none without a limit.
    std::optional<int> remaining;
    bool forceSubmit = false;

    static ViolationOutcome fromJson(const Json &value);

    QVariant remainingVariant() const { return remaining ? QVariant(*remaining) : QVariant(); }
};

// One learner's line in a merit list.
struct MeritRow {
    Q_GADGET
    Q_PROPERTY(int rank MEMBER rank CONSTANT)
    Q_PROPERTY(qint64 studentId MEMBER studentId CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString avatar READ avatarText CONSTANT)
    Q_PROPERTY(double obtainedMarks MEMBER obtainedMarks CONSTANT)
    Q_PROPERTY(double totalMarks MEMBER totalMarks CONSTANT)
    Q_PROPERTY(QVariant seconds READ secondsVariant CONSTANT)
public:
    int rank = 0;
    qint64 studentId = 0;
    QString name;
    std::optional<QString> avatar;
    double obtainedMarks = 0.0;
    double totalMarks = 0.0;
    std::optional<int> seconds;

    static MeritRow fromJson(const Json &obj);

    QString avatarText() const { return avatar.value_or(QString()); }
    QVariant secondsVariant() const { return seconds ? QVariant(*seconds) : QVariant(); }
};

// The merit list of one quiz; any value reads.
struct MeritBoard {
    Q_GADGET
    Q_PROPERTY(QString quizTitle MEMBER quizTitle CONSTANT)
    Q_PROPERTY(QVariant standing READ standingVariant CONSTANT)
    Q_PROPERTY(QList<kp::MeritRow> top MEMBER top CONSTANT)
    Q_PROPERTY(QVariant me READ meVariant CONSTANT)
public:
    QString quizTitle;
    std::optional<QuizStanding> standing;
    QList<MeritRow> top; // best first
    std::optional<MeritRow> me;

    static MeritBoard fromJson(const Json &value);

    QVariant standingVariant() const { return standing ? QVariant::fromValue(*standing) : QVariant(); }
    QVariant meVariant() const { return me ? QVariant::fromValue(*me) : QVariant(); }
};

// One exam of the learner's exam calendar.
struct CalendarExam {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString courseTitle READ courseTitleText CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QDateTime availableFrom READ availableFromValue CONSTANT)
    Q_PROPERTY(QDateTime availableUntil READ availableUntilValue CONSTANT)
    Q_PROPERTY(QDateTime resultPublishAt READ resultPublishAtValue CONSTANT)
    Q_PROPERTY(bool resultsPublished MEMBER resultsPublished CONSTANT)
    Q_PROPERTY(int durationMinutes MEMBER durationMinutes CONSTANT)
    Q_PROPERTY(int attemptsUsed MEMBER attemptsUsed CONSTANT)
    Q_PROPERTY(int maxAttempts MEMBER maxAttempts CONSTANT)
    Q_PROPERTY(QVariant firstAttemptId READ firstAttemptIdVariant CONSTANT)
    Q_PROPERTY(bool meritList MEMBER meritList CONSTANT)
    Q_PROPERTY(bool canAttempt READ canAttempt CONSTANT)
public:
    qint64 id = 0;
    QString title;
    std::optional<QString> courseTitle;
    QString status = QStringLiteral("open");
    std::optional<QDateTime> availableFrom;
    std::optional<QDateTime> availableUntil;
    std::optional<QDateTime> resultPublishAt;
    bool resultsPublished = true;
    int durationMinutes = 0;
    int attemptsUsed = 0;
    int maxAttempts = 0; // 0: no limit
    std::optional<qint64> firstAttemptId;
    bool meritList = false;

    static CalendarExam fromJson(const Json &obj);

    bool canAttempt() const;

    QString courseTitleText() const { return courseTitle.value_or(QString()); }
    QDateTime availableFromValue() const { return availableFrom.value_or(QDateTime()); }
    QDateTime availableUntilValue() const { return availableUntil.value_or(QDateTime()); }
    QDateTime resultPublishAtValue() const { return resultPublishAt.value_or(QDateTime()); }
    QVariant firstAttemptIdVariant() const { return firstAttemptId ? QVariant(*firstAttemptId) : QVariant(); }
};

// The exam calendar: always the four groups "live", "upcoming", "pending" and
// "past", in that order, each possibly empty.
struct ExamCalendar {
    QList<QPair<QString, QList<CalendarExam>>> groups;

    static const QStringList &groupNames();
    // Groups under other names are ignored; a group that is neither an array
    // nor missing, or an element that is not an object, throws FormatError.
    static ExamCalendar fromJson(const Json &obj);

    // The exams of one group; empty for an unknown name.
    QList<CalendarExam> value(const QString &group) const;
};

} // namespace kp
