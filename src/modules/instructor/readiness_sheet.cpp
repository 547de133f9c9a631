/*
 * Packs a readiness report into variant maps and lists that QML can read, shows it in a bottom
 * sheet and waits for the answer, which it reduces to yes or no.
 */
#include "modules/instructor/readiness_sheet.h"

#include "framework/lifetime.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"

#include <QUrl>

namespace kp {

QVariantMap readinessInput(const CourseReadiness &report)
{
    QVariantList items;
    for (const ChecklistItem &item : report.items)
        items << QVariantMap{
            {QStringLiteral("label"), item.label},         {QStringLiteral("hint"), item.hint},
            {QStringLiteral("done"), item.done},           {QStringLiteral("required"), item.required},
            {QStringLiteral("webUrl"), item.webUrlText()},
        };
    return {
        {QStringLiteral("ready"), report.ready},
        {QStringLiteral("score"), report.score},
        {QStringLiteral("missingRequired"), report.missingRequired},
        {QStringLiteral("items"), items},
    };
}

// The report and the label are taken by value because the coroutine can outlive the call that
// started it: references could dangle by the time it resumes.
QCoro::Task<bool> askReadiness(QObject *from, CourseReadiness report, QString actionLabel)
{
    auto *overlays = ServiceRegistry::find<Overlays>();
    // With no overlay service there is no way to ask, so the answer is the same no as for a
    // dismissal.
    if (!overlays)
        co_return false;
    const QUrl sheet(QStringLiteral("qrc:/KavimPlus/modules/instructor/ReadinessSheet.qml"));
    const QVariantMap properties{
        {QStringLiteral("readiness"), readinessInput(report)},
        {QStringLiteral("actionLabel"), actionLabel},
    };
    QCoro::Task<QVariant> asking = overlays->bottomSheet(sheet, properties, from);
    const QVariant answer = co_await kp::guard(from, std::move(asking));
    // Only a press of the main button goes on: a dismissal gives null.
    co_return answer.typeId() == QMetaType::Bool &&answer.toBool();
}

} // namespace kp
