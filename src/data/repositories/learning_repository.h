#pragma once
// The learner's calls. One stateless class whose members belong to several
// areas; each area keeps its declarations in its own marked block below and
// its definitions in its own learning_repository_<area>.cpp.
#include "data/models/course.h"
#include "data/models/learning.h"
#include "data/repositories/repositories.h"

#include <QCoroTask>

namespace kp {

// Forward declarations for the other areas' records go here, one line each.
// live classes, quizzes, assignments and certificates (data/models/live_tutoring.h, quiz.h, assignment.h)
struct LiveClass;
struct Quiz;
struct QuizResult;
struct ViolationOutcome;
struct MeritBoard;
struct ExamCalendar;
struct Assignment;
struct Submission;
struct Certificate;
// messages and course chat (data/models/community.h)
struct ConversationCard;
struct ConversationThread;
struct ChatMessage;
struct CourseChat;
struct SentCourseChatMessage;

class LearningRepository {
public:
    LearningRepository() = default;

    // ---- Study: courses, player, lessons, notes, bookmarks, enrolment, reviews
    // (learning_repository.cpp)

    // GET /my-courses, with "type" only when given.
    QCoro::Task<QList<Course>> myCourses(std::optional<QString> type = std::nullopt) const;
    QCoro::Task<QList<TestSeriesEnrollment>> myTestSeries() const;
    // The player's outline: "course", "sections", "quizzes", "assignments", "enrollment", ...
    QCoro::Task<Json> player(qint64 courseId) const;
    QCoro::Task<Lesson> lesson(qint64 id) const;
    QCoro::Task<Json> savePosition(qint64 lessonId, qint64 position, qint64 watched) const;
    // "progress" and "completed" of the reply.
    QCoro::Task<Json> completeLesson(qint64 id) const;
    // GET /notes, with "course_id" only when given.
    QCoro::Task<QList<Note>> notes(std::optional<qint64> courseId = std::nullopt) const;
    QCoro::Task<Note> addNote(qint64 lessonId, QString text) const;
    QCoro::Task<Json> updateNote(qint64 id, QString text) const;
    QCoro::Task<Json> deleteNote(qint64 id) const;
    QCoro::Task<QList<Bookmark>> bookmarks() const;
    // A toggle on the server; true when the lesson is now bookmarked.
    QCoro::Task<bool> toggleBookmark(qint64 lessonId) const;
    QCoro::Task<Json> enroll(qint64 courseId) const;
    QCoro::Task<> askInstructor(qint64 courseId, QString text) const;
    QCoro::Task<Review> review(qint64 courseId, qint64 rating, QString text) const;

    // ---- members of other areas are declared below, each in its own block ----
    // (live classes; quizzes and exams; assignments and certificates; messages
    // and course chat)

    // ---- Live classes, quizzes and exams, assignments and certificates
    //      (learning_repository_assess.cpp) ----

    // GET /live-classes?scope= ("upcoming" or "past").
    QCoro::Task<QList<LiveClass>> liveClasses(QString scope) const;
    // POST /live-classes/{id}/join, no body: the reply object; its "join_url" is the meeting.
    QCoro::Task<Json> joinLiveClass(qint64 id) const;

    // GET /quizzes/{id}: the quiz with the attempt the server opened for it.
    QCoro::Task<Quiz> quiz(qint64 quizId) const;
    // POST /quizzes/{id}/submit with "answers" (question id in decimal -> the
    // answer value as given), "attempt_id" when there is one, "auto_submitted".
    QCoro::Task<QuizResult> submitQuiz(qint64 quizId, QMap<qint64, Json> answers, std::optional<qint64> attemptId,
                                       bool autoSubmitted) const;
    // POST /quiz-attempts/{id}/violation: the app left the foreground.
    QCoro::Task<ViolationOutcome> reportViolation(qint64 attemptId) const;
    // GET /quiz-attempts/{id}
    QCoro::Task<QuizResult> result(qint64 attemptId) const;
    // GET /quizzes/{id}/merit
    QCoro::Task<MeritBoard> merit(qint64 quizId) const;
    // GET /exams/calendar: always the groups "live", "upcoming", "pending", "past".
    QCoro::Task<ExamCalendar> examCalendar() const;

    // GET /assignments/{id}
    QCoro::Task<Assignment> assignment(qint64 assignmentId) const;
    // Multipart POST /assignments/{id}/submit: "submission_text" and
    // "submission_url" when given, the file part "file" when a path is given.
    QCoro::Task<Submission> submitAssignment(qint64 assignmentId, std::optional<QString> filePath,
                                             std::optional<QString> answerText, std::optional<QString> link) const;
    // GET /certificates
    QCoro::Task<QList<Certificate>> certificates() const;
    // GET /certificates/{id}/html as plain text: the certificate as an HTML document.
    QCoro::Task<QString> certificateHtml(qint64 certificateId) const;

    // ---- end of live classes, quizzes, assignments and certificates ----

    // ---- Messages and course chat (learning_repository_social.cpp) ----

    // GET /messages?page=: one page of the inbox.
    QCoro::Task<Paged<ConversationCard>> conversations(int page = 1) const;
    // GET /messages/{id}: the card, "can_post" and the messages (under "messages" then "data").
    QCoro::Task<ConversationThread> conversation(qint64 conversationId) const;
    // POST /messages/{id} with {"body"}: the stored message.
    QCoro::Task<ChatMessage> sendConversationMessage(qint64 conversationId, QString body) const;
    // POST /messages/start with {"user_id", "body"}: the new conversation.
    QCoro::Task<ConversationCard> startConversation(qint64 userId, QString body) const;
    // GET /messages/contacts: the people the user may write to.
    QCoro::Task<QList<AppUser>> messageContacts() const;
    // GET /courses/{id}/chat: the learner's thread with the course's instructor.
    QCoro::Task<CourseChat> courseChat(qint64 courseId) const;
    // GET /courses/{id}/chat/messages?after=: the messages after the last one held.
    QCoro::Task<QList<ChatMessage>> courseChatUpdates(qint64 courseId, qint64 afterId) const;
    // POST /courses/{id}/chat with {"body"}: the stored message and its thread.
    QCoro::Task<SentCourseChatMessage> sendCourseChat(qint64 courseId, QString body) const;

    // ---- end of messages and course chat ----
};

} // namespace kp
