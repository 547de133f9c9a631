/*
 * Holds the study calls of LearningRepository, from listing courses to playing lessons, keeping
 * notes and leaving reviews. Two path helpers place an id between a fixed head and a tail, and the
 * members add a query or body and shape the reply. Reads mostly return models, while several
 * writes return Json for the caller to look into. No member uses the object after suspending, so a
 * repository may be a temporary; a data field would end that.
 */
#include "data/repositories/learning_repository.h"

#include "core/network/api_client.h"

namespace kp {

namespace {
// The tail is either empty or starts with a slash: lesson 12 gives /lessons/12 with "" and
// /lessons/12/notes with "/notes".
QString lessonPath(qint64 id, const char *tail)
{
    return QStringLiteral("/lessons/") + repo::segment(id) + QLatin1String(tail);
}
QString coursePath(qint64 id, const char *tail)
{
    return QStringLiteral("/courses/") + repo::segment(id) + QLatin1String(tail);
}
} // namespace

QCoro::Task<QList<Course>> LearningRepository::myCourses(std::optional<QString> type) const
{
    Json query = Json::object();
    // Without a type the query stays an empty object. An empty string counts as given and is sent.
    if (type)
        query["type"] = type->toStdString();
    const Json data = co_await repo::api().get(QStringLiteral("/my-courses"), std::move(query));
    co_return Course::list(data);
}

QCoro::Task<QList<TestSeriesEnrollment>> LearningRepository::myTestSeries() const
{
    const Json data = co_await repo::api().get(QStringLiteral("/my-test-series"));
    co_return strict::objectList(data, &TestSeriesEnrollment::fromJson);
}

QCoro::Task<Json> LearningRepository::player(qint64 courseId) const
{
    const Json data = co_await repo::api().get(coursePath(courseId, "/player"));
    co_return strict::object(data);
}

QCoro::Task<Lesson> LearningRepository::lesson(qint64 id) const
{
    const Json data = co_await repo::api().get(lessonPath(id, ""));
    co_return Lesson::fromJson(strict::object(data));
}

// Both numbers go out as whole JSON integers, unchecked against each other or the lesson's length.
// The reply is passed on without strict::object, unlike completeLesson, whose caller reads keys
// from it.
QCoro::Task<Json> LearningRepository::savePosition(qint64 lessonId, qint64 position, qint64 watched) const
{
    Json body = Json::object();
    body["position"] = position;
    body["watched"] = watched;
    co_return co_await repo::api().post(lessonPath(lessonId, "/position"), std::move(body));
}

QCoro::Task<Json> LearningRepository::completeLesson(qint64 id) const
{
    const Json data = co_await repo::api().post(lessonPath(id, "/complete"));
    co_return strict::object(data);
}

QCoro::Task<QList<Note>> LearningRepository::notes(std::optional<qint64> courseId) const
{
    Json query = Json::object();
    // None asks for notes without a course filter; a given id narrows the list to that course.
    if (courseId)
        query["course_id"] = *courseId;
    const Json data = co_await repo::api().get(QStringLiteral("/notes"), std::move(query));
    co_return strict::objectList(data, &Note::fromJson);
}

QCoro::Task<Note> LearningRepository::addNote(qint64 lessonId, QString text) const
{
    Json body = Json::object();
    body["note"] = text.toStdString();
    const Json data = co_await repo::api().post(lessonPath(lessonId, "/notes"), std::move(body));
    co_return Note::fromJson(strict::object(data));
}

// Takes the note's own id, whereas addNote takes the lesson's: a note is created under
// /lessons/{id}/notes but changed and deleted under /notes/{id}. Mixing the two ids compiles, as
// both are qint64.
QCoro::Task<Json> LearningRepository::updateNote(qint64 id, QString text) const
{
    Json body = Json::object();
    body["note"] = text.toStdString();
    co_return co_await repo::api().put(QStringLiteral("/notes/") + repo::segment(id), std::move(body));
}

QCoro::Task<Json> LearningRepository::deleteNote(qint64 id) const
{
    co_return co_await repo::api().del(QStringLiteral("/notes/") + repo::segment(id));
}

QCoro::Task<QList<Bookmark>> LearningRepository::bookmarks() const
{
    const Json data = co_await repo::api().get(QStringLiteral("/bookmarks"));
    co_return strict::objectList(data, &Bookmark::fromJson);
}

// Returns the state the server reports, not the opposite of what the caller held, so a screen
// should show this value. Calling twice flips the bookmark back, so the request must not be
// repeated blindly.
QCoro::Task<bool> LearningRepository::toggleBookmark(qint64 lessonId) const
{
    const Json data = co_await repo::api().post(lessonPath(lessonId, "/bookmark"));
    co_return lenient::flag(strict::object(data), "bookmarked");
}

QCoro::Task<Json> LearningRepository::enroll(qint64 courseId) const
{
    const Json data = co_await repo::api().post(coursePath(courseId, "/enroll"));
    co_return strict::object(data);
}

QCoro::Task<> LearningRepository::askInstructor(qint64 courseId, QString text) const
{
    Json body = Json::object();
    body["body"] = text.toStdString();
    // The reply is dropped, but the await stays: it makes the task finish only after the request
    // and lets a failure reach the caller.
    co_await repo::api().post(coursePath(courseId, "/ask"), std::move(body));
}

QCoro::Task<Review> LearningRepository::review(qint64 courseId, qint64 rating, QString text) const
{
    Json body = Json::object();
    // Sent as given, with no range check here; limits on the rating are left to the caller and the
    // server.
    body["rating"] = rating;
    body["review"] = text.toStdString();
    const Json data = co_await repo::api().post(coursePath(courseId, "/reviews"), std::move(body));
    co_return Review::fromJson(strict::object(data));
}

} // namespace kp
