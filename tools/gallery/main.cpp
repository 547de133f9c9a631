// Renders the component gallery to a PNG:
//   gallery --lang=ar|en --theme=light|dark --scale=1|2 --out=FILE [--focus]
// Runs under QT_QPA_PLATFORM=offscreen or xvfb.
//
// --focus walks the gallery with Tab instead: each item Tab reaches gets
// the keyboard focus in turn, and the PNG is a sheet of those items as they
// look focused, in Tab order, so focus rings can be looked at side by side.
// An item that looks the same focused as unfocused is named on stderr.
#include "core/theme/app_theme.h"
#include "data/models/misc.h"
#include "core/network/image_nam_factory.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/qml_types.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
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

bool flag(int argc, char **argv, const char *name)
{
    const QByteArray wanted = QByteArray("--") + name;
    for (int i = 1; i < argc; ++i)
        if (wanted == argv[i])
            return true;
    return false;
}

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Every item Tab reaches from the root, in Tab order.
QList<QQuickItem *> tabChain(QQuickItem *root)
{
    QList<QQuickItem *> chain;
    for (QQuickItem *item = root->nextItemInFocusChain(true); item && item != root && !chain.contains(item);
         item = item->nextItemInFocusChain(true))
        chain.append(item);
    return chain;
}

// What the sheet calls an item: its QML type and its label or text.
QString describe(const QQuickItem *item)
{
    QString type = QString::fromLatin1(item->metaObject()->className());
    type = type.section(QLatin1String("_QML"), 0, 0).section(QLatin1String("_QMLTYPE"), 0, 0);
    // A password field's text stays out of the picture.
    const bool secret = item->property("echoMode").toInt() != 0;
    for (const char *key : {"accessibleName", "label", "text", "title"}) {
        if (secret && qstrcmp(key, "text") == 0)
            continue;
        const QVariant value = item->property(key);
        if (value.metaType().id() == QMetaType::QString && !value.toString().isEmpty())
            return type + QStringLiteral(" \u00B7 ") + value.toString().left(32);
    }
    return type;
}

struct FocusShot {
    QString name;
    QImage image;
};

// The sheet: the focused items in rows, each captioned, from the right in a
// right-to-left language.
QImage focusSheet(const QList<FocusShot> &shots, int width, qreal ratio, QColor background, bool rightToLeft)
{
    const int gap = int(16 * ratio);
    const int caption = int(20 * ratio);
    QList<QPoint> places;
    int x = gap, y = gap, rowHeight = 0;
    for (const FocusShot &shot : shots) {
        const int w = qMax(shot.image.width(), int(120 * ratio));
        if (x > gap && x + w + gap > width) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        places.append(QPoint(rightToLeft ? width - x - w : x, y));
        x += w + gap;
        rowHeight = qMax(rowHeight, shot.image.height() + caption);
    }
    QImage sheet(width, y + rowHeight + gap, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(background);
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(int(12 * ratio));
    painter.setFont(font);
    painter.setPen(background.lightness() < 128 ? QColor(0xE2E8F0) : QColor(0x334155));
    painter.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    for (int i = 0; i < shots.size(); ++i) {
        const QPoint at = places.at(i);
        const int w = qMax(shots.at(i).image.width(), int(120 * ratio));
        const QRect line = rightToLeft ? QRect(gap, at.y(), at.x() + w - gap, caption)
                                       : QRect(at.x(), at.y(), width - at.x() - gap, caption);
        painter.drawText(line, Qt::AlignAbsolute | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                         QStringLiteral("%1. %2").arg(i + 1).arg(shots.at(i).name));
        painter.drawImage(at + QPoint(rightToLeft ? w - shots.at(i).image.width() : 0, caption), shots.at(i).image);
    }
    return sheet;
}

// Focuses each item Tab reaches, as Tab would, and writes the sheet.
int renderFocus(QQuickView &view, const QString &out, bool rightToLeft)
{
    view.requestActivate();
    QElapsedTimer waited;
    waited.start();
    while (!view.isActive() && waited.elapsed() < 3000)
        pause(20);
    pause(600); // fonts, images and the first layout
    QQuickItem *root = view.contentItem();
    const QList<QQuickItem *> chain = tabChain(root);
    if (chain.isEmpty()) {
        std::fprintf(stderr, "nothing takes the keyboard focus\n");
        return 1;
    }
    root->forceActiveFocus();
    pause(300);
    const QImage before = view.grabWindow();
    const qreal ratio = before.devicePixelRatio();
    QList<FocusShot> shots;
    QStringList unchanged;
    for (QQuickItem *item : chain) {
        item->forceActiveFocus(Qt::TabFocusReason);
        pause(300); // the ring's own animation
        const QImage focused = view.grabWindow();
        const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).adjusted(-10, -10, 10, 10);
        const QRect area = QRect(qFloor(scene.x() * ratio), qFloor(scene.y() * ratio), qCeil(scene.width() * ratio),
                                 qCeil(scene.height() * ratio))
                               .intersected(focused.rect());
        const QString name = describe(item);
        if (!item->hasActiveFocus())
            std::fprintf(stderr, "does not keep the focus: %s\n", qPrintable(name));
        if (focused.copy(area) == before.copy(area))
            unchanged.append(name);
        shots.append({name, focused.copy(area)});
    }
    for (const QString &name : unchanged)
        std::fprintf(stderr, "no visible focus: %s\n", qPrintable(name));
    const QImage sheet = focusSheet(shots, before.width(), ratio, before.pixelColor(1, 1), rightToLeft);
    if (!sheet.save(out)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s %dx%d, %lld items take the focus, %lld show no focus\n", qPrintable(out), sheet.width(),
                sheet.height(), qlonglong(shots.size()), qlonglong(unchanged.size()));
    return 0;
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
    const bool focus = flag(argc, argv, "focus");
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
    // Active, so the control focused from the keyboard shows its ring.
    view.requestActivate();
    if (focus)
        return renderFocus(view, out, lang == QLatin1String("ar"));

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
