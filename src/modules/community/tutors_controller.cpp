/*
 * Searches and filters the tutor list and reads it page by page. The setters and filter methods
 * only change the stored query; the inherited load() then starts the reading, and readPage()
 * builds each request from the fields as they stand at that moment. The first page also brings the
 * total and the subject chips. Typed search text and a picked subject share one query parameter,
 * so the methods that set one clear the other. The two free functions at the top also serve the
 * tutor's detail page.
 */
#include "modules/community/tutors_controller.h"

#include "core/network/api_exception.h"
#include "framework/overlays.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/common/academy_page.h"
#include "modules/common/paged_list.h"
#include "services/auth_service.h"

#include <QUrl>

#include <cmath>

namespace kp {

namespace {

QString phrase(const char *text)
{
    return kp::tr(QString::fromUtf8(text));
}

QStringList subjectsOf(const Json &raw)
{
    QStringList out;
    // A raw value that is no object yields end() as well, so the next test covers it together with
    // a missing key.
    const auto it = raw.is_object() ? raw.find("subjects") : raw.end();
    if (it == raw.end() || !it->is_array())
        return out;
    for (const Json &s : *it) {
        QString text;
        // Numbers are kept as their text, 12 as "12". Other kinds leave the text empty and are
        // skipped, like blank strings.
        if (s.is_string())
            text = QString::fromStdString(s.get<std::string>());
        else if (s.is_number())
            text = QString::fromStdString(s.dump());
        text = text.trimmed();
        if (!text.isEmpty())
            out << text;
    }
    return out;
}

} // namespace

void openTutorMarketplace()
{
    auto *auth = ServiceRegistry::find<AuthService>();
    if (!auth || !auth->requireLogin(phrase("Sign in to post a tutoring request")))
        return;
    if (auto *router = ServiceRegistry::find<Router>())
        router->open(QStringLiteral("/webview"),
                     QVariantMap{{QStringLiteral("url"), academyPage(QStringLiteral("/tutor-marketplace"))},
                                 {QStringLiteral("title"), phrase("Tutoring requests")}});
}

QString tutorModeText(const Tutor &tutor)
{
    // The server's label wins; without one, "in_person" has its own wording and whatever else is
    // in mode reads as online. With the area "North" the result is "In person · North".
    QString text = !tutor.modeLabel.isEmpty()                 ? tutor.modeLabel
                   : tutor.mode == QLatin1String("in_person") ? phrase("In person")
                                                              : phrase("Online");
    if (tutor.location && !tutor.location->isEmpty())
        text += QStringLiteral(" · ") + *tutor.location;
    return text;
}

Controller *makeTutorsController(const Route &)
{
    return new TutorsController;
}

TutorsController::TutorsController(QObject *parent) : PagedListController(parent)
{
    pageList(m_tutors);
    m_tutors.setPageReader(this, [this](int page) { return readPage(page); });
}

void TutorsController::onInit()
{
    const QVariantMap map = routeargs::map(arguments());
    // Set before the load so that the first request already carries the route's search text.
    if (const std::optional<QString> q = routeargs::mapText(map, QStringLiteral("q")))
        setSearch(*q);
    launch(load());
}

void TutorsController::setSearch(const QString &text)
{
    setIfChanged(m_search, text, &TutorsController::searchChanged);
}

void TutorsController::setLocation(const QString &text)
{
    setIfChanged(m_location, text, &TutorsController::locationChanged);
}

std::optional<QString> TutorsController::query() const
{
    const QString typed = m_search.trimmed();
    if (!typed.isEmpty())
        return typed;
    // Reached only with a blank box. The pick may be none, which asks for tutors of all subjects.
    return m_subject;
}

int TutorsController::activeFilters() const
{
    // Gives 0 to 3: a mode, a price limit and a sort other than the default count one each. The
    // subject and the area are not counted.
    return (m_mode ? 1 : 0) + (m_maxRate ? 1 : 0) + (m_sort != QLatin1String("recommended") ? 1 : 0);
}

QCoro::Task<RecordPage<Tutor>> TutorsController::readPage(int page)
{
    // The query as it stands when the page is asked.
    Paged<Tutor> paged;
    try {
        paged = co_await m_repository.tutors(m_location.trimmed(), m_maxRate, m_mode, query(), m_sort, page);
    } catch (const ApiException &e) {
        // Only the first page's 404 is reworded; on a later page it passes through as it came.
        if (page == 1 && e.statusCode() == 404)
            throw ApiException(phrase("Find a tutor is not available right now."), 404);
        throw;
    }
    // The subjects and the total are taken out here because recordPage() is given paged by move
    // just below.
    const QStringList subjects = page == 1 ? subjectsOf(paged.raw) : QStringList();
    const int total = int(paged.pagination.total);
    RecordPage<Tutor> out = recordPage(std::move(paged), &m_pagination);
    if (page == 1) {
        // Wraps the callback recordPage() made: that one runs first, then the total and chips
        // change. Doing this in the callback ties them to the page being taken rather than merely
        // fetched.
        out.taken = [this, taken = std::move(out.taken), subjects, total] {
            taken();
            setIfChanged(m_total, total, &TutorsController::totalChanged);
            // An answer without subjects leaves the chips already shown, so a narrow search does
            // not empty the row; one that brings subjects replaces them.
            if (!subjects.isEmpty() || m_subjects.isEmpty())
                setIfChanged(m_subjects, subjects, &TutorsController::subjectsChanged);
        };
    }
    co_return out;
}

void TutorsController::applyFilters(const QString &mode, const QVariant &maxRate, const QString &sort)
{
    m_mode = mode.isEmpty() ? std::nullopt : std::optional<QString>(mode);
    bool ok = false;
    const double rate = maxRate.toDouble(&ok);
    // Undefined, null, text that is no number, zero and negative values all mean no limit; 80
    // gives a limit of 80.
    m_maxRate = maxRate.isValid() && !maxRate.isNull() && ok && rate > 0 ? std::optional<double>(rate) : std::nullopt;
    m_sort = sort.isEmpty() ? QStringLiteral("recommended") : sort;
    emit filtersChanged();
    launch(load());
}

void TutorsController::reset()
{
    setSearch(QString());
    setLocation(QString());
    // The two setters above send their own signals; the fields from here on share filtersChanged.
    // All are cleared before the single load, so no request goes out half reset.
    m_subject.reset();
    m_mode.reset();
    m_maxRate.reset();
    m_sort = QStringLiteral("recommended");
    emit filtersChanged();
    launch(load());
}

void TutorsController::pickSubject(const QString &subject)
{
    // With "Math" picked, "Math" again clears it and "Physics" replaces it; the empty "all
    // subjects" chip clears it too.
    if (subject.isEmpty() || m_subject == subject)
        m_subject.reset();
    else
        m_subject = subject;
    // query() prefers typed text, so text left in the box would hide the subject just picked.
    setSearch(QString());
    emit filtersChanged();
    launch(load());
}

void TutorsController::submitSearch()
{
    // Drops the pick even when the box is blank; otherwise query() would fall back to the subject
    // and an emptied search would stay narrowed.
    if (m_subject) {
        m_subject.reset();
        emit filtersChanged();
    }
    launch(load());
}

void TutorsController::openTutor(int row)
{
    if (row < 0 || row >= m_tutors.count())
        return;
    // Passes the whole record, not just its id, so the detail page has a tutor to show before its
    // own fetch ends.
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/tutors/detail"), QVariant::fromValue(m_tutors.at(row)));
}

void TutorsController::openFilters()
{
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays)
        return;
    QVariantMap properties;
    properties.insert(QStringLiteral("controller"), QVariant::fromValue<QObject *>(this));
    // The sheet applies or resets through the controller itself.
    kp::launch(this,
               overlays->bottomSheet(QUrl(QStringLiteral("qrc:/KavimPlus/modules/community/TutorFilterSheet.qml")),
                                     properties, this));
}

QString TutorsController::modeLine(const QVariant &tutor)
{
    return tutor.canConvert<Tutor>() ? tutorModeText(tutor.value<Tutor>()) : QString();
}

QVariant TutorsController::readRate(const QString &text)
{
    QString t = text.trimmed();
    // "12,5" becomes "12.5". A text with both marks, such as "1.234,5", ends up with two points,
    // fails to parse and counts as any price.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double rate = t.toDouble(&ok); // the C locale's reading
    if (!ok || !std::isfinite(rate) || rate <= 0)
        return {};
    return rate;
}

QString TutorsController::rateText(const QVariant &rate)
{
    if (!rate.isValid() || rate.isNull())
        return {};
    const double value = rate.toDouble();
    // 80.0 shows as "80". The bound keeps the cast well within qint64; larger values and fractions
    // go to the line below, where 12.5 gives "12.5" without trailing zeros.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

} // namespace kp
