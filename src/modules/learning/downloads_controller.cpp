/*
 * Lists the lessons saved on the device and lets the learner open one, remove one or clear them
 * all. The download service owns the data; the model here is a copy that refresh replaces whole,
 * at onInit and on each savedChanged. Removing and clearing therefore only ask the service, and
 * the list follows through its signal. Without the service the list stays empty and those requests
 * do nothing.
 */
#include "modules/learning/downloads_controller.h"

#include "core/utils/fmt.h"
#include "framework/overlays.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"

namespace kp {

Controller *makeDownloadsController(const Route &)
{
    return new DownloadsController;
}

DownloadsController::DownloadsController(QObject *parent) : Controller(parent)
{
    m_service = ServiceRegistry::find<DownloadService>();
    if (m_service)
        connect(m_service, &DownloadService::savedChanged, this, &DownloadsController::refresh);
}

void DownloadsController::onInit()
{
    refresh();
}

void DownloadsController::refresh()
{
    // A full reset can shift or drop rows, so a row number held by the screen is good only until
    // the next savedChanged.
    m_lessons.reset(m_service ? m_service->saved() : QList<DownloadedLesson>());
    emit lessonsChanged();
}

// The lesson count comes from the model and the size straight from the service. The plural phrase
// is built first and then placed as one piece in the outer phrase.
QString DownloadsController::summary() const
{
    const qint64 bytes = m_service ? m_service->totalBytes() : 0;
    // Through the table, so a size among Arabic words keeps its own order.
    const QString lessons =
        kp::trPlural(double(count()), QStringLiteral("@count lesson"), QStringLiteral("@count lessons"));
    return kp::tr(QStringLiteral("@lessons \u00b7 @size"),
                  {{QStringLiteral("lessons"), lessons}, {QStringLiteral("size"), Fmt::bytes(bytes)}});
}

QString DownloadsController::iconFor(const QString &kind)
{
    if (kind == QLatin1String("audio"))
        return QStringLiteral("headphones");
    if (kind == QLatin1String("pdf"))
        return QStringLiteral("picture_as_pdf");
    // Every other kind, an unknown or empty one included, gets the play icon.
    return QStringLiteral("play_arrow");
}

QString DownloadsController::detailOf(const QVariant &lesson) const
{
    // A value that holds no DownloadedLesson gives an empty line.
    const auto record = routeargs::record<DownloadedLesson>(lesson);
    if (!record)
        return QString();
    return kp::tr(QStringLiteral("@course \u00b7 @size"), {{QStringLiteral("course"), record->courseTitle},
                                                           {QStringLiteral("size"), Fmt::bytes(record->bytes)}});
}

void DownloadsController::openLesson(int row)
{
    // Rows come from the screen, so a negative or outdated one is ignored before at(), which
    // requires a valid index.
    if (row < 0 || row >= count())
        return;
    const DownloadedLesson &lesson = lessons().at(row);
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/player"), QVariant::fromValue(lesson.courseId),
                {{QStringLiteral("lesson"), QString::number(lesson.lessonId)}});
}

void DownloadsController::removeLesson(int row)
{
    // The row is turned into a lesson id at once, because the service knows lessons by id and not
    // by place in this list.
    if (m_service && row >= 0 && row < count())
        m_service->remove(lessons().at(row).lessonId);
}

QCoro::Task<> DownloadsController::askToClear()
{
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays || !m_service)
        co_return;
    const QStringList buttons = {kp::tr(QStringLiteral("Cancel")), kp::tr(QStringLiteral("Remove all"))};
    QCoro::Task<int> asking = overlays->dialog(
        kp::tr(QStringLiteral("Remove all downloads?")),
        kp::tr(QStringLiteral("The saved files are deleted from this device. Your progress is kept.")), buttons, this);
    // The answer is the index into buttons: 0 is Cancel and 1 is "Remove all". Only an exact 1
    // clears, so reordering the buttons means changing this test too.
    const int choice = co_await kp::guard(this, std::move(asking));
    // The service is tested again because the dialog may have been open for a long time since the
    // first test.
    if (choice == 1 && m_service)
        m_service->clear();
}

} // namespace kp
