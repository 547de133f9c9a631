#include "app/app_pages.h"

#include "data/models/commerce.h"
#include "data/models/community.h"
#include "data/models/course.h"
#include "data/models/gradebook.h"
#include "data/models/live_tutoring.h"
#include "data/models/quiz.h"
#include "data/models/store.h"
#include "data/models/student_progress.h"
#include "framework/service_registry.h"
#include "modules/activation/activation_code_controller.h"
#include "modules/auth/forgot_controller.h"
#include "modules/auth/login_controller.h"
#include "modules/auth/register_controller.h"
#include "modules/auth/two_factor_controller.h"
#include "modules/common/placeholder_controller.h"
#include "modules/common/tab_controllers.h"
#include "modules/common/web_view_controller.h"
#include "modules/onboarding/onboarding_controller.h"
#include "modules/profile/edit_profile_controller.h"
#include "modules/profile/notification_preferences_controller.h"
#include "modules/profile/settings_controller.h"
#include "modules/shell/shell_controller.h"
#include "modules/splash/splash_controller.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QLocale>

#include <cmath>
#include <limits>

namespace kp {

// --- reading rules

namespace routeargs {
namespace {

bool isIntegerType(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isDecimalType(const QVariant &v)
{
    return v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float;
}

} // namespace

QString textForm(const QVariant &argument)
{
    if (!argument.isValid() || argument.isNull())
        return QStringLiteral("null");
    if (argument.metaType().id() == QMetaType::QString)
        return argument.toString();
    if (argument.metaType().id() == QMetaType::Bool)
        return argument.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (isIntegerType(argument))
        return argument.toString();
    if (isDecimalType(argument)) {
        const double d = argument.toDouble();
        QString text = QString::number(d, 'g', QLocale::FloatingPointShortest);
        if (std::isfinite(d) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
            text += QStringLiteral(".0");
        return text;
    }
    if (argument.canConvert<QVariantMap>() && argument.metaType().id() == QMetaType::QVariantMap)
        return QString::fromUtf8(QJsonDocument::fromVariant(argument).toJson(QJsonDocument::Compact));
    if (argument.metaType().id() == QMetaType::QVariantList)
        return QString::fromUtf8(QJsonDocument::fromVariant(argument).toJson(QJsonDocument::Compact));
    return argument.toString();
}

std::optional<qint64> parseInteger(const QString &text)
{
    // Decimal digits with an optional sign, nothing around them.
    if (text.isEmpty())
        return std::nullopt;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool sign = i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')) && text.size() > 1;
        if (!sign && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<qint64> integer(const QVariant &argument)
{
    if (isIntegerType(argument)) {
        bool ok = false;
        const qint64 value = argument.toLongLong(&ok);
        return ok ? std::optional<qint64>(value) : std::nullopt;
    }
    // Numbers from QML are JavaScript numbers: a whole one counts as an integer.
    if (isDecimalType(argument)) {
        const double d = argument.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return qint64(d);
    }
    return std::nullopt;
}

std::optional<qint64> optionalId(const QVariant &argument)
{
    if (const auto value = integer(argument))
        return value;
    return parseInteger(textForm(argument));
}

qint64 id(const QVariant &argument) { return optionalId(argument).value_or(0); }

QVariantMap map(const QVariant &argument)
{
    if (argument.metaType().id() == QMetaType::QVariantMap)
        return argument.toMap();
    if (argument.metaType().id() == QMetaType::QVariantHash) {
        QVariantMap out;
        const QVariantHash hash = argument.toHash();
        for (auto it = hash.constBegin(); it != hash.constEnd(); ++it)
            out.insert(it.key(), it.value());
        return out;
    }
    return {};
}

std::optional<QString> mapText(const QVariantMap &map, const QString &key)
{
    const auto it = map.constFind(key);
    if (it == map.constEnd() || !it->isValid() || it->isNull())
        return std::nullopt;
    return textForm(*it);
}

} // namespace routeargs

// --- the table

namespace {

using namespace routeargs;

QVariant opt(const std::optional<qint64> &v) { return v ? QVariant(*v) : QVariant(); }
QVariant opt(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(); }

QUrl screen(const char *path) { return QUrl(QStringLiteral("qrc:/KavimPlus/modules/") + QLatin1String(path)); }

const QUrl &placeholder()
{
    static const QUrl url = screen("common/PlaceholderPage.qml");
    return url;
}

Controller *makePlaceholder(const Route &) { return new PlaceholderController; }

} // namespace

QVariantMap AppPages::readArguments(const Route &route)
{
    const QString &path = route.path;
    const QVariant &a = route.arguments;
    const QVariantMap m = map(a);
    QVariantMap r;
    const auto text = [&](const char *key) { return opt(mapText(m, QLatin1String(key))); };

    if (path == QLatin1String("/login")) {
        r[QStringLiteral("message")] = text("message");
    } else if (path == QLatin1String("/two-factor")) {
        // The password stays with the screen that submits it.
        r[QStringLiteral("email")] = text("email");
        r[QStringLiteral("hasPassword")] = mapText(m, QStringLiteral("password")).has_value();
    } else if (path == QLatin1String("/explore")) {
        for (const char *key : {"category", "title", "price", "type", "q"})
            r[QLatin1String(key)] = text(key);
        r[QStringLiteral("sort")] = mapText(m, QStringLiteral("sort")).value_or(QStringLiteral("newest"));
        r[QStringLiteral("featured")] = mapText(m, QStringLiteral("featured")) == QStringLiteral("1");
    } else if (path == QLatin1String("/course")) {
        const auto course = record<Course>(a);
        QString slug = route.parameter(QStringLiteral("slug"));
        if (!route.parameters.contains(QStringLiteral("slug")))
            slug = course ? course->slug : (a.metaType().id() == QMetaType::QString ? a.toString() : QString());
        r[QStringLiteral("slug")] = slug;
        r[QStringLiteral("hasCourse")] = course.has_value();
    } else if (path == QLatin1String("/player")) {
        r[QStringLiteral("courseId")] = id(a);
        r[QStringLiteral("lesson")] = route.parameters.contains(QStringLiteral("lesson"))
                                          ? opt(parseInteger(route.parameter(QStringLiteral("lesson"))))
                                          : QVariant();
    } else if (path == QLatin1String("/lesson")) {
        r[QStringLiteral("lessonId")] = id(a);
    } else if (path == QLatin1String("/course-chat")) {
        r[QStringLiteral("courseId")] = id(a);
    } else if (path == QLatin1String("/conversation")) {
        if (const auto card = record<ConversationCard>(a)) {
            r[QStringLiteral("conversationId")] = qint64(card->id);
            r[QStringLiteral("title")] = card->title;
        } else {
            r[QStringLiteral("conversationId")] = id(a);
            r[QStringLiteral("title")] = QVariant();
        }
    } else if (path == QLatin1String("/quiz") || path == QLatin1String("/assignment")) {
        r[path == QLatin1String("/quiz") ? QStringLiteral("quizId") : QStringLiteral("assignmentId")] = id(a);
    } else if (path == QLatin1String("/quiz-result")) {
        r[QStringLiteral("hasResult")] = record<QuizResult>(a).has_value();
        r[QStringLiteral("attemptId")] = opt(integer(a));
    } else if (path == QLatin1String("/merit-list")) {
        r[QStringLiteral("quizId")] = integer(a).value_or(0);
    } else if (path == QLatin1String("/payment-web")) {
        r[QStringLiteral("url")] = text("url");
        r[QStringLiteral("paymentId")] = m.value(QStringLiteral("payment_id"));
    } else if (path == QLatin1String("/payment-result")) {
        r[QStringLiteral("paymentId")] = opt(integer(m.value(QStringLiteral("payment_id"))));
        r[QStringLiteral("hasOrder")] = record<Order>(m.value(QStringLiteral("order"))).has_value();
        const QString status = mapText(m, QStringLiteral("status")).value_or(QString());
        QString state = QStringLiteral("pending");
        if (status == QLatin1String("success"))
            state = QStringLiteral("paid");
        else if (status == QLatin1String("cancelled"))
            state = QStringLiteral("cancelled");
        else if (status == QLatin1String("refund_due"))
            state = QStringLiteral("refund_due");
        r[QStringLiteral("state")] = state;
    } else if (path == QLatin1String("/order") || path == QLatin1String("/pay-order")) {
        const auto order = record<Order>(a);
        r[QStringLiteral("orderId")] = order ? QVariant(qint64(order->id)) : QVariant();
    } else if (path == QLatin1String("/bookings")) {
        r[QStringLiteral("instructorId")] = opt(optionalId(a));
    } else if (path == QLatin1String("/forum")) {
        const auto forum = record<Forum>(a);
        r[QStringLiteral("slug")] = forum ? QVariant(forum->slug) : QVariant();
    } else if (path == QLatin1String("/topic") || path == QLatin1String("/blog/post") || path == QLatin1String("/event")
               || path == QLatin1String("/bundle") || path == QLatin1String("/path")) {
        r[QStringLiteral("slug")] = textForm(a);
    } else if (path == QLatin1String("/instructor/course-editor")) {
        r[QStringLiteral("courseId")] = opt(integer(a)); // only an integer edits; else a new course
    } else if (path == QLatin1String("/instructor/curriculum")) {
        r[QStringLiteral("courseId")] = integer(a).value_or(0);
    } else if (path == QLatin1String("/instructor/gradebook")) {
        const auto course = record<Course>(a);
        r[QStringLiteral("courseId")] = course ? QVariant(course->id) : QVariant();
    } else if (path == QLatin1String("/my-results/detail")) {
        if (const auto result = record<MyResult>(a)) {
            r[QStringLiteral("id")] = qint64(result->id);
            r[QStringLiteral("hasResult")] = true;
        } else {
            const QString source = route.parameters.contains(QStringLiteral("id"))
                                       ? route.parameter(QStringLiteral("id"))
                                       : textForm(a);
            r[QStringLiteral("id")] = parseInteger(source).value_or(0);
            r[QStringLiteral("hasResult")] = false;
        }
    } else if (path == QLatin1String("/instructor/progress/detail")) {
        if (const auto row = record<ProgressRow>(a)) {
            r[QStringLiteral("id")] = qint64(row->id);
            r[QStringLiteral("hasRow")] = true;
        } else {
            qint64 value = 0;
            if (const auto whole = integer(a))
                value = *whole;
            else if (a.metaType().id() == QMetaType::Double && std::isfinite(a.toDouble())
                     && std::fabs(a.toDouble()) < 9.0e15)
                value = qint64(std::trunc(a.toDouble()));
            r[QStringLiteral("id")] = value;
            r[QStringLiteral("hasRow")] = false;
        }
    } else if (path == QLatin1String("/tutors")) {
        r[QStringLiteral("q")] = text("q");
    } else if (path == QLatin1String("/tutors/detail")) {
        const auto tutor = record<Tutor>(a);
        r[QStringLiteral("tutorId")] = tutor ? qint64(tutor->id) : id(a);
    } else if (path == QLatin1String("/store")) {
        r[QStringLiteral("type")] = text("type");
    } else if (path == QLatin1String("/store/product")) {
        const auto product = record<StoreProduct>(a);
        r[QStringLiteral("slug")] = product ? product->slug : (a.isValid() && !a.isNull() ? textForm(a) : QString());
    } else if (path == QLatin1String("/instructors/detail")) {
        r[QStringLiteral("instructorId")] = id(a);
    } else if (path == QLatin1String("/webview")) {
        r[QStringLiteral("url")] = text("url");
        r[QStringLiteral("title")] = text("title");
    }
    return r;
}

const QList<AppPages::Page> &AppPages::pages()
{
    static const QList<Page> table = [] {
        // The sign-in, two-factor, password and settings screens keep their
        // own state in a controller of their own, made like any other.
        const Router::Binding ph = &makePlaceholder;
        const Router::Binding none;
        QList<Page> t;
        const auto add = [&](const char *name, const QUrl &url, const Router::Binding &binding) {
            t.append(Page{QLatin1String(name), url, binding});
        };
        add("/", screen("splash/SplashPage.qml"), [](const Route &) -> Controller * { return new SplashController; });
        add("/onboarding", screen("onboarding/OnboardingPage.qml"), &makeOnboardingController);
        add("/login", screen("auth/LoginPage.qml"), &makeLoginController);
        add("/register", screen("auth/RegisterPage.qml"), &makeRegisterController);
        add("/forgot-password", screen("auth/ForgotPage.qml"), &makeForgotController);
        add("/two-factor", screen("auth/TwoFactorPage.qml"), &makeTwoFactorController);
        add("/shell", screen("shell/ShellPage.qml"), [](const Route &) -> Controller * { return new ShellController; });
        add("/explore", placeholder(), [](const Route &route) -> Controller * {
            // The shell's permanent instance serves the route; the route owns
            // its own only while no shell has registered one.
            auto *shared = ServiceRegistry::find<ExploreController>();
            ExploreController *explore = shared ? shared : new ExploreController;
            explore->applyArguments(route.arguments);
            return explore;
        });
        add("/search", placeholder(), ph);
        add("/course", placeholder(), ph);
        add("/player", placeholder(), ph);
        add("/lesson", placeholder(), none);
        add("/course-chat", placeholder(), ph);
        add("/messages", placeholder(), ph);
        add("/conversation", placeholder(), ph);
        add("/quiz", placeholder(), ph);
        add("/quiz-result", placeholder(), none);
        add("/merit-list", placeholder(), ph);
        add("/exam-calendar", placeholder(), ph);
        add("/assignment", placeholder(), ph);
        add("/cart", placeholder(), ph);
        add("/checkout", placeholder(), ph);
        add("/payment-web", placeholder(), none);
        add("/payment-result", placeholder(), ph);
        add("/orders", placeholder(), ph);
        add("/order", placeholder(), none);
        add("/pay-order", placeholder(), ph);
        add("/wishlist", placeholder(), ph);
        add("/notifications", placeholder(), ph);
        add("/activate", screen("activation/ActivationCodePage.qml"), &makeActivationCodeController);
        add("/profile/edit", screen("profile/EditProfilePage.qml"), &makeEditProfileController);
        add("/profile/password", screen("profile/ChangePasswordPage.qml"), &makeChangePasswordController);
        add("/profile/notifications", screen("profile/NotificationPreferencesPage.qml"),
            &makeNotificationPreferencesController);
        add("/settings", screen("profile/SettingsPage.qml"), &makeSettingsController);
        add("/downloads", placeholder(), none);
        add("/certificates", placeholder(), ph);
        add("/notes", placeholder(), ph);
        add("/bookmarks", placeholder(), ph);
        add("/live-classes", placeholder(), ph);
        add("/bookings", placeholder(), ph);
        add("/forums", placeholder(), ph);
        add("/forum", placeholder(), ph);
        add("/topic", placeholder(), ph);
        add("/achievements", placeholder(), ph);
        add("/leaderboard", placeholder(), ph);
        add("/affiliate", placeholder(), ph);
        add("/instructor", placeholder(), ph);
        add("/instructor/submissions", placeholder(), ph);
        add("/instructor/course-editor", placeholder(), ph);
        add("/instructor/curriculum", placeholder(), ph);
        add("/instructor/gradebook", placeholder(), ph);
        add("/my-results", placeholder(), ph);
        add("/my-results/detail", placeholder(), ph);
        add("/my-grades", placeholder(), ph);
        add("/instructor/progress", placeholder(), ph);
        add("/instructor/progress/detail", placeholder(), ph);
        add("/instructor/earnings", placeholder(), ph);
        add("/tutors", placeholder(), ph);
        add("/tutors/detail", placeholder(), ph);
        add("/store", placeholder(), ph);
        add("/store/product", placeholder(), ph);
        add("/library", placeholder(), ph);
        add("/instructors", placeholder(), ph);
        add("/instructors/detail", placeholder(), ph);
        add("/blog", placeholder(), ph);
        add("/blog/post", placeholder(), ph);
        add("/events", placeholder(), ph);
        add("/event", placeholder(), ph);
        add("/bundles", placeholder(), ph);
        add("/bundle", placeholder(), ph);
        add("/membership", placeholder(), ph);
        add("/membership/mine", placeholder(), ph);
        add("/paths", placeholder(), ph);
        add("/path", placeholder(), ph);
        add("/webview", screen("common/WebViewPage.qml"), &makeWebViewController);
        return t;
    }();
    return table;
}

void AppPages::install(Router *router)
{
    for (const Page &page : pages())
        router->addRoute(page.name, page.screen, page.binding);
}

} // namespace kp
