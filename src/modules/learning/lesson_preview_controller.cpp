/*
 * Fetches one lesson by the id in the route's arguments and exposes it to the preview screen.
 * Opening starts a single load, which fills the lesson and its player address together and then
 * announces both with one signal. The getters answer empty or zero values until that happens.
 */
#include "modules/learning/lesson_preview_controller.h"

#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/translation_table.h"

namespace kp {

Controller *makeLessonPreviewController(const Route &)
{
    return new LessonPreviewController;
}

void LessonPreviewController::onInit()
{
    // load() sends this id, so it has to be read before the launch.
    m_lessonId = routeargs::id(arguments());
    launch(load());
}

std::optional<QString> LessonPreviewController::embedAddress(const Lesson &lesson)
{
    // A lesson without a video has no address at all, which differs from a video whose address is
    // empty.
    if (!lesson.video)
        return std::nullopt;
    if (lesson.video->embedUrl)
        return *lesson.video->embedUrl;
    return lesson.video->url;
}

QString LessonPreviewController::typePhrase() const
{
    // Guards the capitalising below, which turns "video" into "Video" and leaves the rest of the
    // word as it came.
    if (!m_lesson || m_lesson->lessonType.isEmpty())
        return {};
    const QString &type = m_lesson->lessonType;
    return type.left(1).toUpper() + type.mid(1);
}

QCoro::Task<> LessonPreviewController::load()
{
    auto fetch = [this]() -> QCoro::Task<> {
        Lesson lesson = co_await kp::guard(this, m_repository.lesson(m_lessonId));
        // Taken before the move on the next line, which would leave the local lesson without its
        // video.
        m_embedUrl = embedAddress(lesson);
        m_lesson = std::move(lesson);
        emit lessonChanged();
    };
    co_await runLoad(flag(m_loading, &LessonPreviewController::loadingChanged),
                     errorField(m_error, &LessonPreviewController::errorChanged), std::move(fetch));
}

void LessonPreviewController::onFailure(const std::exception &)
{
    m_error = kp::tr(QStringLiteral("Could not load lesson"));
    emit errorChanged();
}

void LessonPreviewController::backToCourse()
{
    if (Router *router = routerIfCurrent())
        router->back();
}

} // namespace kp
