/*
 * Turns builder actions into requests: a member joins its path from fixed parts and ids passed
 * through repo::segment, adds a JSON body or form fields where needed, and awaits the client from
 * repo::api(). Replies that carry options or a course go through strict::object and then the
 * model's fromJson, so callers get typed values. Section and lesson edits hand back plain Json
 * instead of a BuilderCourse, so course() is the call that brings the curriculum after them.
 */
#include "data/repositories/course_builder_repository.h"

#include "core/network/api_client.h"
#include "data/repositories/repositories.h"

namespace kp {

QCoro::Task<BuilderOptions> CourseBuilderRepository::options()
{
    const Json data = co_await repo::api().get(QStringLiteral("/instructor/builder/options"));
    co_return BuilderOptions::fromJson(strict::object(data));
}

QCoro::Task<BuilderCourse> CourseBuilderRepository::course(qint64 courseId)
{
    const Json data = co_await repo::api().get(QStringLiteral("/instructor/courses/") + repo::segment(courseId)
                                               + QStringLiteral("/builder"));
    co_return BuilderCourse::fromJson(strict::object(data));
}

QCoro::Task<BuilderCourse> CourseBuilderRepository::saveCourse(std::optional<qint64> courseId, Json fields,
                                                               std::optional<QString> thumbnailPath,
                                                               ApiClient::Progress progress)
{
    // Whether the optional holds a value decides between update and create, not the value itself:
    // 12 posts to /instructor/courses/12, and none posts to /instructor/courses.
    const QString path = courseId ? QStringLiteral("/instructor/courses/") + repo::segment(*courseId)
                                  : QStringLiteral("/instructor/courses");
    ApiClient::Files files;
    // An empty string still counts as a path here; only nullopt leaves the part out. The call
    // stays an upload either way.
    if (thumbnailPath)
        files.append({QStringLiteral("thumbnail"), *thumbnailPath});
    const Json data = co_await repo::api().upload(path, std::move(fields), std::move(files), std::move(progress));
    co_return BuilderCourse::fromJson(strict::object(data));
}

QCoro::Task<Json> CourseBuilderRepository::addSection(qint64 courseId, QString title)
{
    Json body = Json::object();
    body["title"] = title.toStdString();
    co_return co_await repo::api().post(QStringLiteral("/instructor/courses/") + repo::segment(courseId)
                                            + QStringLiteral("/sections"),
                                        std::move(body));
}

QCoro::Task<Json> CourseBuilderRepository::renameSection(qint64 sectionId, QString title)
{
    Json body = Json::object();
    body["title"] = title.toStdString();
    co_return co_await repo::api().put(QStringLiteral("/instructor/sections/") + repo::segment(sectionId),
                                       std::move(body));
}

QCoro::Task<Json> CourseBuilderRepository::deleteSection(qint64 sectionId)
{
    co_return co_await repo::api().del(QStringLiteral("/instructor/sections/") + repo::segment(sectionId));
}

QCoro::Task<Json> CourseBuilderRepository::saveLesson(Json fields, std::optional<QString> filePath,
                                                      std::optional<qint64> lessonId, qint64 sectionId,
                                                      ApiClient::Progress progress)
{
    // The + operators bind tighter than ?:, so "/lessons" belongs to the create path alone: lesson
    // 7 gives /instructor/lessons/7, and no lesson with section 3 gives
    // /instructor/sections/3/lessons.
    const QString path =
        lessonId ? QStringLiteral("/instructor/lessons/") + repo::segment(*lessonId)
                 : QStringLiteral("/instructor/sections/") + repo::segment(sectionId) + QStringLiteral("/lessons");
    ApiClient::Files files;
    if (filePath)
        files.append({QStringLiteral("video_file"), *filePath});
    co_return co_await repo::api().upload(path, std::move(fields), std::move(files), std::move(progress));
}

QCoro::Task<Json> CourseBuilderRepository::deleteLesson(qint64 lessonId)
{
    co_return co_await repo::api().del(QStringLiteral("/instructor/lessons/") + repo::segment(lessonId));
}

// Position in the arrays is the order; no index is sent. Section 5 holding lessons 9 then 7
// becomes {"sections":[{"id":5,"lessons":[9,7]}]}. Only ids are read from the list, so a changed
// title in it is not saved by a reorder.
Json CourseBuilderRepository::reorderBody(const QList<BuilderSection> &sections)
{
    Json list = Json::array();
    for (const BuilderSection &s : sections) {
        // Created as an array so that a section without lessons sends [] and not null, which is
        // what a default-constructed Json holds.
        Json lessons = Json::array();
        for (const BuilderLesson &l : s.lessons)
            lessons.push_back(l.id);
        Json entry = Json::object();
        entry["id"] = s.id;
        entry["lessons"] = std::move(lessons);
        list.push_back(std::move(entry));
    }
    Json body = Json::object();
    body["sections"] = std::move(list);
    return body;
}

QCoro::Task<BuilderCourse> CourseBuilderRepository::reorder(qint64 courseId, QList<BuilderSection> sections)
{
    // The reply is read as the whole course, so the caller can replace its own arrangement with
    // the one the server answered.
    const Json data = co_await repo::api().post(QStringLiteral("/instructor/courses/") + repo::segment(courseId)
                                                    + QStringLiteral("/curriculum/reorder"),
                                                reorderBody(sections));
    co_return BuilderCourse::fromJson(strict::object(data));
}

} // namespace kp
