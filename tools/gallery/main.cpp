// Renders the component gallery to a PNG:
//   gallery --lang=ar|en --theme=light|dark --scale=1|2 --out=FILE
// Runs under QT_QPA_PLATFORM=offscreen or xvfb.
#include "core/theme/app_theme.h"
#include "data/models/misc.h"
#include "core/network/image_nam_factory.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/qml_types.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <cstdio>

namespace {

QString option(int argc, char **argv, const char *name, const QString &fallback)
{
    const QByteArray prefix = QByteArray("--") + name + '=';
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith(prefix))
            return QString::fromLocal8Bit(arg.mid(prefix.size()));
    }
    return fallback;
}

QHash<QString, QString> loadTable(const QString &path)
{
    QFile file(path);
    QHash<QString, QString> table;
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        table.insert(it.key(), it.value().toString());
    return table;
}

} // namespace

int main(int argc, char **argv)
{
    const QString lang = option(argc, argv, "lang", QStringLiteral("ar"));
    const QString theme = option(argc, argv, "theme", QStringLiteral("light"));
    const QString scale = option(argc, argv, "scale", QStringLiteral("1"));
    const QString out = option(argc, argv, "out", QStringLiteral("gallery.png"));
    if (lang != QLatin1String("ar") && lang != QLatin1String("en")) {
        std::fprintf(stderr, "--lang must be ar or en\n");
        return 2;
    }
    if (theme != QLatin1String("light") && theme != QLatin1String("dark")) {
        std::fprintf(stderr, "--theme must be light or dark\n");
        return 2;
    }
    bool scaleOk = false;
    const double factor = scale.toDouble(&scaleOk);
    if (!scaleOk || factor <= 0 || factor > 4) {
        std::fprintf(stderr, "--scale must be a number from 1 to 4\n");
        return 2;
    }
    qputenv("QT_SCALE_FACTOR", scale.toUtf8());

    QGuiApplication app(argc, argv);
    kp::loadAppFonts();
    kp::registerFrameworkQmlTypes();

    auto *overlays = kp::ServiceRegistry::put<kp::Overlays>(new kp::Overlays());
    auto *table = kp::TranslationTable::instance();
    table->setTable(QStringLiteral("ar"), loadTable(QStringLiteral(":/assets/i18n/ar.json")));
    table->setLanguage(lang);
    kp::AppTheme::instance()->setMode(theme);

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    kp::ImageNamFactory::install(view.engine());
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    // Configurations the brand header draws: a named academy, and one whose
    // logo is drawn white on dark backgrounds.
    const kp::AppConfigData named(kp::Json::parse(R"({"site": {"name": "Kavim Academy"}, "mobile": {"app_name": "أكاديمية كافيم"}})"));
    const kp::AppConfigData logo(kp::Json::parse(
        R"({"site": {"logo": "qrc:/assets/icon/brand_lockup.png", "logo_knockout": true}})"));
    view.setInitialProperties({
        {QStringLiteral("configs"), QVariantMap{{QStringLiteral("named"), QVariant::fromValue(named)},
                                                {QStringLiteral("logo"), QVariant::fromValue(logo)}}},
        {QStringLiteral("prices"), QVariantMap{{QStringLiteral("paid"), QVariant::fromValue(kp::Money(1200, "EGP", 1200, "EGP 1,200.00"))},
                                               {QStringLiteral("free"), QVariant::fromValue(kp::Money::zero())}}},
    });
    view.setSource(QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError &e : view.errors())
            std::fprintf(stderr, "%s\n", qPrintable(e.toString()));
        return 1;
    }
    view.show();

    // One toast, so the overlay shows in the picture too.
    overlays->showToast(kp::tr("Saved"), false);

    int status = 0;
    QTimer::singleShot(900, &app, [&] {
        const QImage shot = view.grabWindow();
        if (shot.isNull() || !shot.save(out)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(out));
            status = 1;
        } else {
            std::printf("%s %dx%d\n", qPrintable(out), shot.width(), shot.height());
        }
        app.quit();
    });
    app.exec();
    return status;
}
