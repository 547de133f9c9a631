// Renders the component gallery to a PNG:
//   gallery --lang=ar|en --theme=light|dark --scale=1|2 --out=FILE [--focus] [--page=courses|media|fullscreen|video --video=FILE]
// Runs under QT_QPA_PLATFORM=offscreen or xvfb.
//
// --focus walks the gallery with Tab instead: each item Tab reaches gets
// the keyboard focus in turn, and the PNG is a sheet of those items as they
// look focused, in Tab order, so focus rings can be looked at side by side.
// An item that looks the same focused as unfocused is named on stderr.
//
// --page=courses draws course cards in a rail and course tiles in a list
// instead, over sample courses with thumbnails drawn here; --page=media a
// video's control bar and watermark, the jump glyphs and the embedded player;
// --page=fullscreen that page's picture in the protected fullscreen view;
// --page=video --video=FILE a lesson's native video playing that file, with
// its bar and watermark, drawn once it has played a second.
#include "core/theme/app_theme.h"
#include "data/models/course.h"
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
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Reads argv directly, so it works before the application object exists. The first match wins, and
// "--name=" with nothing after it gives an empty string, not the fallback.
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

// Matches the whole argument, so "--focus" counts and "--focus=1" does not.
bool flag(int argc, char **argv, const char *name)
{
    const QByteArray wanted = QByteArray("--") + name;
    for (int i = 1; i < argc; ++i)
        if (wanted == argv[i])
            return true;
    return false;
}

// Waits while the event loop keeps running, so animations, image loading and drawing go on; a
// plain sleep would freeze them.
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
    // The walk normally ends when the chain comes back to the root. The contains() test also ends
    // it if the chain loops among items without passing the root, which would otherwise never
    // stop.
    for (QQuickItem *item = root->nextItemInFocusChain(true); item && item != root && !chain.contains(item);
         item = item->nextItemInFocusChain(true))
        chain.append(item);
    return chain;
}

// What the sheet calls an item: its QML type and its label or text.
QString describe(const QQuickItem *item)
{
    QString type = QString::fromLatin1(item->metaObject()->className());
    // Types defined in QML carry a generated suffix: "Name_QMLTYPE_12" is cut to "Name".
    type = type.section(QLatin1String("_QML"), 0, 0).section(QLatin1String("_QMLTYPE"), 0, 0);
    // A password field's text stays out of the picture.
    const bool secret = item->property("echoMode").toInt() != 0;
    // Tried in this order, and the first non-empty string wins. A password field is still named by
    // its accessibleName, label or title, as only "text" is skipped for it. An item without an
    // echoMode property reads as 0 and is not treated as secret.
    for (const char *key : {"accessibleName", "label", "text", "title"}) {
        if (secret && qstrcmp(key, "text") == 0)
            continue;
        const QVariant value = item->property(key);
        // A property the item lacks comes back as an invalid variant, and one of another type is
        // no use as a caption; the type test passes over both. The 32-character cut keeps captions
        // short.
        if (value.metaType().id() == QMetaType::QString && !value.toString().isEmpty())
            return type + QStringLiteral(" \u00B7 ") + value.toString().left(32);
    }
    return type;
}

// One item in the sheet: its caption, and the piece of the window around it while it had the
// focus.
struct FocusShot {
    QString name;
    QImage image;
};

// The sheet: the focused items in rows, each captioned, from the right in a
// right-to-left language.
QImage focusSheet(const QList<FocusShot> &shots, int width, qreal ratio, QColor background, bool rightToLeft)
{
    // The layout is measured in device pixels, like the grabbed window whose width is passed in,
    // so gaps and captions grow with the ratio.
    const int gap = int(16 * ratio);
    const int caption = int(20 * ratio);
    QList<QPoint> places;
    int x = gap, y = gap, rowHeight = 0;
    // First pass: only places are worked out, because the sheet's height must be known before the
    // image can be created. With width 400, ratio 1 and images 150, 200 and 100 wide, the first
    // two start at x 16 and 182; the third would start at 398 and goes to a new row.
    for (const FocusShot &shot : shots) {
        // A slot is at least 120 units wide even for a small item such as a checkbox, to leave
        // room for its caption. The drawing pass below repeats this formula and must agree with
        // it.
        const int w = qMax(shot.image.width(), int(120 * ratio));
        // The x > gap test lets an image wider than the sheet stay in the row it opens, instead of
        // leaving an empty row above it.
        if (x > gap && x + w + gap > width) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        // Rows are always filled from the left and only mirrored here, so both directions break at
        // the same items. In the example above, the first image lands at 400 - 16 - 150 = 234.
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
    // The caption colour follows the background's lightness, so captions can be read in both
    // themes.
    painter.setPen(background.lightness() < 128 ? QColor(0xE2E8F0) : QColor(0x334155));
    painter.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    for (int i = 0; i < shots.size(); ++i) {
        const QPoint at = places.at(i);
        const int w = qMax(shots.at(i).image.width(), int(120 * ratio));
        // The caption's line runs from the item's leading edge to the far margin of the sheet, so
        // a long name is not cut at the item's own width.
        const QRect line = rightToLeft ? QRect(gap, at.y(), at.x() + w - gap, caption)
                                       : QRect(at.x(), at.y(), width - at.x() - gap, caption);
        // AlignAbsolute makes left and right mean the physical sides. Without it the painter's
        // right-to-left direction would swap them and put Arabic captions on the wrong side.
        painter.drawText(line, Qt::AlignAbsolute | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                         QStringLiteral("%1. %2").arg(i + 1).arg(shots.at(i).name));
        // In a right-to-left sheet an image narrower than its slot is pushed to the slot's right
        // edge, under the start of its caption: 40 wide in a slot of 120 moves by 80.
        painter.drawImage(at + QPoint(rightToLeft ? w - shots.at(i).image.width() : 0, caption), shots.at(i).image);
    }
    return sheet;
}

// Focuses each item Tab reaches, as Tab would, and writes the sheet.
int renderFocus(QQuickView &view, const QString &out, bool rightToLeft)
{
    // Items get active focus only in an active window. The wait gives up after 3 seconds and
    // carries on, and items that then fail to take the focus are named on stderr.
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
    // The focus is moved to the root before the reference picture is taken. Each item is later
    // compared with this one picture, so it must not show the ring of an item in the chain.
    root->forceActiveFocus();
    pause(300);
    const QImage before = view.grabWindow();
    const qreal ratio = before.devicePixelRatio();
    QList<FocusShot> shots;
    QStringList unchanged;
    for (QQuickItem *item : chain) {
        // The reason matters: controls that draw a ring only for keyboard focus would stay plain
        // if focused without it.
        item->forceActiveFocus(Qt::TabFocusReason);
        pause(300); // the ring's own animation
        const QImage focused = view.grabWindow();
        // The margin of 10 units takes in a ring drawn outside the item's own bounds.
        const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).adjusted(-10, -10, 10, 10);
        // Scene units become device pixels, rounded down for the corner and up for the size: at
        // ratio 2 a left edge of 10.3 becomes pixel 20. Intersecting with the picture trims the
        // margin at the window's border.
        const QRect area = QRect(qFloor(scene.x() * ratio), qFloor(scene.y() * ratio), qCeil(scene.width() * ratio),
                                 qCeil(scene.height() * ratio))
                               .intersected(focused.rect());
        const QString name = describe(item);
        // Only reported; the item still gets its place on the sheet, so the numbering follows the
        // Tab order.
        if (!item->hasActiveFocus())
            std::fprintf(stderr, "does not keep the focus: %s\n", qPrintable(name));
        // An exact pixel comparison. A change in this area from another cause, such as a running
        // animation, also counts as visible focus.
        if (focused.copy(area) == before.copy(area))
            unchanged.append(name);
        shots.append({name, focused.copy(area)});
    }
    // These items are listed for the reader of the output and do not change the exit code, which
    // reports only an empty chain or a sheet that could not be written.
    for (const QString &name : unchanged)
        std::fprintf(stderr, "no visible focus: %s\n", qPrintable(name));
    // The pixel next to the window's corner supplies the background, so the sheet takes the colour
    // of the page that was drawn.
    const QImage sheet = focusSheet(shots, before.width(), ratio, before.pixelColor(1, 1), rightToLeft);
    if (!sheet.save(out)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s %dx%d, %lld items take the focus, %lld show no focus\n", qPrintable(out), sheet.width(),
                sheet.height(), qlonglong(shots.size()), qlonglong(unchanged.size()));
    return 0;
}

// A flat JSON object of key to text. A file that cannot be opened, or that holds no JSON object,
// gives an empty table and no error; a value that is not a string becomes an empty text.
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

// A thumbnail drawn here: a gradient, a ruled ledger sheet and a figure.
QString drawThumbnail(const QString &folder, int index, QColor from, QColor to, const QString &figure)
{
    QImage image(480, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 480, 300);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(image.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRoundedRect(QRectF(60, 50, 220, 200), 14, 14);
    p.setPen(QPen(QColor(15, 23, 42, 60), 3));
    for (int y = 90; y < 240; y += 28)
        p.drawLine(80, y, 260, y);
    p.setPen(QColor(255, 255, 255, 240));
    QFont font = p.font();
    font.setPixelSize(92);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(280, 60, 180, 180), Qt::AlignCenter, figure);
    // The painter has to let go of the image before it is saved.
    p.end();
    const QString path = QStringLiteral("%1/course_%2.png").arg(folder).arg(index);
    image.save(path);
    // Returned as a file: URL. Only the address goes into the course, so the folder has to last
    // until the pictures have been loaded.
    return QUrl::fromLocalFile(path).toString();
}

// Sample courses: paid with a discount, free, enrolled with progress, a long
// title, progress 0, a test series without an instructor.
QVariantList sampleCourses(const QString &folder, bool arabic)
{
    // A price in the JSON shape the course reader takes, formatted without decimals: 299 reads
    // "299 ر.س". The converted amount equals the original, as no other currency is involved.
    const auto money = [](double amount) {
        return kp::Json{{"amount", amount}, {"currency", "SAR"}, {"converted", amount},
                        {"formatted", QStringLiteral("%1 ر.س").arg(amount, 0, 'f', 0).toStdString()}};
    };
    const auto t = [arabic](const char *en, const char *ar) { return std::string(arabic ? ar : en); };
    const kp::Json instructor = {{"id", 3}, {"name", t("Huda Salem", "هدى سالم")}};
    const kp::Json category = {{"name", t("Accounting", "المحاسبة")}, {"slug", "accounting"}};
    // The fields differ from course to course, so the cards also meet absent values. Course 4 has
    // a discount_price equal to its price and no rating, and course 6 has a product_type but
    // neither instructor nor category.
    QList<kp::Json> list = {
        {{"id", 1}, {"title", t("Financial accounting from zero", "المحاسبة المالية من الصفر")}, {"slug", "fa"},
         {"price", money(400)}, {"discount_price", money(299)}, {"current_price", money(299)}, {"average_rating", 4.7},
         {"reviews_count", 31}, {"total_enrollments", 1240}, {"total_lessons", 24}, {"instructor", instructor},
         {"category", category}, {"co_instructor_count", 1}},
        {{"id", 2}, {"title", t("Bookkeeping basics", "أساسيات مسك الدفاتر")}, {"slug", "bk"}, {"is_free", true},
         {"price", money(0)}, {"current_price", money(0)}, {"average_rating", 4.2}, {"total_enrollments", 860},
         {"total_lessons", 1}, {"instructor", instructor}},
        {{"id", 3}, {"title", t("Cost accounting", "محاسبة التكاليف")}, {"slug", "ca"}, {"price", money(350)},
         {"current_price", money(350)}, {"average_rating", 4.9}, {"total_enrollments", 95}, {"total_lessons", 18},
         {"instructor", {{"id", 4}, {"name", t("Omar Haddad", "عمر حداد")}}}, {"is_enrolled", true}, {"progress", 45},
         {"category", {{"name", t("Costing", "التكاليف")}, {"slug", "costing"}}}},
        {{"id", 4},
         {"title", t("Consolidated financial statements under IFRS 10 with worked examples of goodwill and eliminations",
                     "القوائم المالية الموحدة وفق المعيار الدولي 10 مع أمثلة محلولة على الشهرة وقيود الاستبعاد")},
         {"slug", "ifrs"}, {"price", money(900)}, {"discount_price", money(900)}, {"current_price", money(900)},
         {"total_lessons", 40}, {"instructor", instructor}},
        {{"id", 5}, {"title", t("VAT in practice", "ضريبة القيمة المضافة عمليًا")}, {"slug", "vat"}, {"price", money(250)},
         {"current_price", money(250)}, {"average_rating", 4.5}, {"total_enrollments", 310}, {"total_lessons", 12},
         {"instructor", instructor}, {"is_enrolled", true}, {"progress", 0}},
        {{"id", 6}, {"title", t("CMA part 1 test series", "سلسلة اختبارات CMA الجزء الأول")}, {"slug", "cma"},
         {"product_type", "test_series"}, {"price", money(150)}, {"current_price", money(150)}, {"average_rating", 3.8},
         {"total_enrollments", 57}, {"progress", 80}, {"is_enrolled", true}},
    };
    // Colours and figures are matched to courses by position, so a course added to the list needs
    // an entry in both.
    const QList<std::pair<QColor, QColor>> colours = {{0x1E3A8A, 0x0EA5E9}, {0x047857, 0x34D399}, {0x7C2D12, 0xF59E0B},
                                                       {0x4C1D95, 0xA78BFA}, {0x0F766E, 0x5EEAD4}, {0x9F1239, 0xFB7185}};
    const QStringList figures = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("10"),
                                 QStringLiteral("15%"), QStringLiteral("Q")};
    QVariantList courses;
    for (int i = 0; i < list.size(); ++i) {
        kp::Json c = list[i];
        if (i != 3) // one without a picture: the title on the brand gradient
            c["thumbnail"] = drawThumbnail(folder, i, colours[i].first, colours[i].second, figures[i]).toStdString();
        // The samples go through Course::fromJson, so a field name it does not know would not
        // reach the cards.
        courses.append(QVariant::fromValue(kp::Course::fromJson(c)));
    }
    return courses;
}

} // namespace

// The order of the steps counts: options, then the scale in the environment, then the application,
// then fonts, types, language and theme, and only then the QML that uses them. Exit code 2 means a
// bad option, 1 a page or picture that failed.
int main(int argc, char **argv)
{
    const QString lang = option(argc, argv, "lang", QStringLiteral("ar"));
    const QString theme = option(argc, argv, "theme", QStringLiteral("light"));
    const QString scale = option(argc, argv, "scale", QStringLiteral("1"));
    const QString out = option(argc, argv, "out", QStringLiteral("gallery.png"));
    const bool focus = flag(argc, argv, "focus");
    const QString page = option(argc, argv, "page", QString());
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
    // Qt reads this variable while the application object is being built, so it must be set before
    // the next line. That is also why the options are parsed by hand.
    qputenv("QT_SCALE_FACTOR", scale.toUtf8());

    QGuiApplication app(argc, argv);
    kp::loadAppFonts();
    kp::registerFrameworkQmlTypes();

    // Registered before any QML is loaded, and kept in a local because the toast further down is
    // shown through it.
    auto *overlays = kp::ServiceRegistry::put<kp::Overlays>(new kp::Overlays());
    auto *table = kp::TranslationTable::instance();
    // Arabic is the only language given a table here, also when the gallery runs in English.
    table->setTable(QStringLiteral("ar"), loadTable(QStringLiteral(":/assets/i18n/ar.json")));
    table->setLanguage(lang);
    kp::AppTheme::instance()->setMode(theme);

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    kp::ImageNamFactory::install(view.engine());
    // The window takes the size of the page's root item, so the page decides the size of the
    // picture.
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    // Configurations the brand header draws: a named academy, and one whose
    // logo is drawn white on dark backgrounds.
    const kp::AppConfigData named(kp::Json::parse(R"({"site": {"name": "Kavim Academy"}, "mobile": {"app_name": "أكاديمية كافيم"}})"));
    const kp::AppConfigData logo(kp::Json::parse(
        R"({"site": {"logo": "qrc:/assets/icon/brand_lockup.png", "logo_knockout": true}})"));
    // Initial properties are applied when setSource creates the root, so they must be set first. A
    // later call replaces the whole map: the courses, media and video pages get only their own
    // properties, and these reach the default page alone.
    view.setInitialProperties({
        {QStringLiteral("configs"), QVariantMap{{QStringLiteral("named"), QVariant::fromValue(named)},
                                                {QStringLiteral("logo"), QVariant::fromValue(logo)}}},
        {QStringLiteral("prices"), QVariantMap{{QStringLiteral("paid"), QVariant::fromValue(kp::Money(1200, "EGP", 1200, "EGP 1,200.00"))},
                                               {QStringLiteral("free"), QVariant::fromValue(kp::Money::zero())}}},
    });
    // Declared outside the branch that fills it, because the folder and its pictures are deleted
    // with this object. It has to live until the window has been grabbed.
    QTemporaryDir thumbnails;
    if (page == QLatin1String("courses")) {
        view.setInitialProperties({{QStringLiteral("courses"), sampleCourses(thumbnails.path(), lang == QLatin1String("ar"))}});
        view.setSource(QUrl(QStringLiteral("qrc:/gallery/CourseGallery.qml")));
    } else if (page == QLatin1String("media") || page == QLatin1String("fullscreen")) {
        // Both pages load the same QML file; this one property tells them apart.
        view.setInitialProperties({{QStringLiteral("fullscreen"), page == QLatin1String("fullscreen")}});
        view.setSource(QUrl(QStringLiteral("qrc:/gallery/MediaGallery.qml")));
    } else if (page == QLatin1String("video")) {
        // A sample lesson with its watermark switched on. The text is chosen by language, so its
        // drawing is seen in Arabic as well as in English.
        const kp::Lesson lesson = kp::Lesson::fromJson(kp::Json{
            {"id", 518}, {"title", "Standard costs"}, {"lesson_type", "video"},
            {"watermark", {{"enabled", true}, {"text", lang == QLatin1String("ar") ? "سارة أحمد · 0100 555 1234" : "Sara Ahmed · 0100 555 1234"},
                           {"opacity", 0.6}, {"interval", 8}}}});
        view.setInitialProperties({{QStringLiteral("file"), option(argc, argv, "video", QString())},
                                   {QStringLiteral("lesson"), QVariant::fromValue(lesson)}});
        view.setSource(QUrl(QStringLiteral("qrc:/gallery/VideoGallery.qml")));
    } else {
        view.setSource(QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
    }
    // The sources are in the program's own resources and load at once, so the status is already
    // final here. QML errors go to stderr instead of leaving an empty picture.
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError &e : view.errors())
            std::fprintf(stderr, "%s\n", qPrintable(e.toString()));
        return 1;
    }
    view.show();
    // Active, so the control focused from the keyboard shows its ring.
    view.requestActivate();
    // Works with any --page, and returns before the toast and the wait for a video, so neither
    // affects the sheet.
    if (focus)
        return renderFocus(view, out, lang == QLatin1String("ar"));

    // One toast, so the overlay shows in the picture too.
    overlays->showToast(kp::tr("Saved"), false);

    int status = 0;
    // A video is drawn once it has played a second.
    QObject *video = view.rootObject() ? view.rootObject()->property("video").value<QObject *>() : nullptr;
    if (video) {
        QObject *playback = video->property("playback").value<QObject *>();
        QElapsedTimer waited;
        waited.start();
        // The player is looked up again on each call, since it may not exist yet when the waiting
        // starts. Playing must be true as well as the position past 1000, so a video that has
        // stopped does not count.
        const auto played = [&] {
            QObject *player = playback ? playback->property("video").value<QObject *>() : nullptr;
            return player && player->property("playing").toBool() && player->property("position").toDouble() > 1000;
        };
        // Events are processed in slices of up to 50 ms so that loading and decoding can go on.
        // After 20 seconds the wait ends, and the test below tells a late start from a failure.
        while (!played() && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!played()) {
            std::fprintf(stderr, "the video did not play: %s\n", qPrintable(playback->property("error").toString()));
            return 1;
        }
    }
    // The delay gives the toast and the last layout time to appear. The lambda holds locals by
    // reference, which works because it runs inside app.exec() below, while main's variables still
    // exist.
    QTimer::singleShot(900, &app, [&] {
        const QImage shot = view.grabWindow();
        // A null picture means the window could not be grabbed; it is reported like a failed save.
        if (shot.isNull() || !shot.save(out)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(out));
            status = 1;
        } else {
            std::printf("%s %dx%d\n", qPrintable(out), shot.width(), shot.height());
        }
        // Called after success and failure alike, otherwise exec() would keep running. The result
        // travels in status, which main returns.
        app.quit();
    });
    app.exec();
    return status;
}
