#pragma once
// The course builder's calls: choices for a course, the course with its
// curriculum, saving a course, sections and lessons, and the curriculum order.
//
// Stateless, created with no arguments wherever it is needed. Each member
// takes the ApiClient afresh, makes exactly one request and reads the reply;
// nothing is cached, retried or caught. Saving an existing course or lesson
// is a multipart POST to its own path, not a PUT.
#include "core/network/api_client.h"
#include "data/models/builder.h"
#include "data/models/misc.h"

#include <QCoroTask>

namespace kp {

class CourseBuilderRepository {
public:
    QCoro::Task<BuilderOptions> options();
    QCoro::Task<BuilderCourse> course(qint64 courseId);
    // A new course without an id. `fields` (a text-keyed object) become form
    // fields in order; the file field "thumbnail" only with a path.
    // `progress` hears the bytes sent.
    QCoro::Task<BuilderCourse> saveCourse(std::optional<qint64> courseId, Json fields,
                                          std::optional<QString> thumbnailPath = {}, ApiClient::Progress progress = {});
    // The answers of these are not read; they still fail with ApiException.
    QCoro::Task<Json> addSection(qint64 courseId, QString title);
    QCoro::Task<Json> renameSection(qint64 sectionId, QString title);
    QCoro::Task<Json> deleteSection(qint64 sectionId);
    // A new lesson in `sectionId` without a lesson id; with one, the lesson's
    // own path (the section is then not used). The file field "video_file"
    // only with a path, whatever the lesson type. `progress` hears the bytes sent.
    QCoro::Task<Json> saveLesson(Json fields, std::optional<QString> filePath, std::optional<qint64> lessonId,
                                 qint64 sectionId, ApiClient::Progress progress = {});
    QCoro::Task<Json> deleteLesson(qint64 lessonId);
    // Sends the whole arrangement: every section in order, each with all its
    // lesson ids in order.
    QCoro::Task<BuilderCourse> reorder(qint64 courseId, QList<BuilderSection> sections);

    // The body `reorder` sends.
    static Json reorderBody(const QList<BuilderSection> &sections);
};

} // namespace kp
