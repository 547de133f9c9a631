/*
 * Keeps the form of a new or existing course between the server and the screen. load() fetches the
 * choices, then the course if one is edited, and fill() sets the fields and remembers them in
 * m_filled; save() checks the fields, sends them and leaves the screen. m_editId is the course
 * asked for and m_course the one the server returned, and the two together tell an edit that
 * failed to load from a new course. The description is edited as plain text: _plain() strips its
 * HTML on the way in and paragraphs() rebuilds it on the way out.
 */
#include "modules/instructor/course_editor_controller.h"

#include "core/utils/decimal_text.h"
#include "embedder/engine.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/translation_table.h"
#include "platform/platform.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace kp {

namespace {

QString phrase(const char *english)
{
    return kp::tr(QString::fromUtf8(english));
}

// Keeps the order of the options, so the index the screen picks can go straight to
// setCategoryIndex() or setLevelIndex().
QVariantList choices(const QList<IdName> &items)
{
    QVariantList out;
    for (const IdName &item : items)
        out.append(QVariantMap{{QStringLiteral("id"), item.id}, {QStringLiteral("name"), item.name}});
    return out;
}

// Gives -1 when nothing is chosen and also when the chosen id is not among the options; the stored
// id stays as it is.
int indexOf(const QList<IdName> &items, const std::optional<qint64> &id)
{
    if (!id)
        return -1;
    for (int i = 0; i < items.size(); ++i)
        if (items[i].id == *id)
            return i;
    return -1;
}

// A typed amount; text that is no number counts as 0.
double amountOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace

Controller *makeCourseEditorController(const Route &)
{
    return new CourseEditorController;
}

CourseEditorController::CourseEditorController(QObject *parent) : Controller(parent), m_load(LoadState::FirstLoadOnly)
{
    m_load.forward(this, &CourseEditorController::loadingChanged, &CourseEditorController::errorChanged);
}

void CourseEditorController::onInit()
{
    // Only an integer edits; the text "12" starts a new course.
    m_editId = routeargs::integer(arguments());
    launch(load());
}

QVariantList CourseEditorController::categories() const
{
    return m_options ? choices(m_options->categories) : QVariantList();
}

QVariantList CourseEditorController::levels() const
{
    return m_options ? choices(m_options->levels) : QVariantList();
}

// None until a course was loaded or saved; save() relies on this to tell creating from updating.
std::optional<qint64> CourseEditorController::courseId() const
{
    return m_course ? std::optional<qint64>(m_course->id) : std::nullopt;
}

QString CourseEditorController::coverUrl() const
{
    // A picture just picked wins over the server's until save() has sent it and clears the path.
    if (m_thumbnailPath)
        return QUrl::fromLocalFile(*m_thumbnailPath).toString();
    if (m_course && m_course->hasThumbnail)
        return m_course->thumbnailText();
    return {};
}

template <typename T> void CourseEditorController::setField(T &field, const T &value)
{
    // An unchanged value sends no signal, which ends the round trip when the screen writes back
    // the text it was just given.
    if (field == value)
        return;
    field = value;
    emit formChanged();
}

void CourseEditorController::setTitle(const QString &v)
{
    setField(m_title, v);
}
void CourseEditorController::setSummary(const QString &v)
{
    setField(m_summary, v);
}
void CourseEditorController::setDescription(const QString &v)
{
    setField(m_description, v);
}
void CourseEditorController::setOutcomes(const QString &v)
{
    setField(m_outcomes, v);
}
void CourseEditorController::setPrice(const QString &v)
{
    setField(m_price, v);
}
void CourseEditorController::setSalePrice(const QString &v)
{
    setField(m_salePrice, v);
}
void CourseEditorController::setPaid(bool v)
{
    setField(m_paid, v);
}

int CourseEditorController::categoryIndex() const
{
    return m_options ? indexOf(m_options->categories, m_categoryId) : -1;
}

void CourseEditorController::setCategoryIndex(int index)
{
    // An index outside the list, such as -1 for no selection, leaves the chosen category alone.
    if (m_options && index >= 0 && index < m_options->categories.size())
        setField(m_categoryId, std::optional<qint64>(m_options->categories[index].id));
}

int CourseEditorController::levelIndex() const
{
    return m_options ? indexOf(m_options->levels, m_levelId) : -1;
}

void CourseEditorController::setLevelIndex(int index)
{
    if (m_options && index >= 0 && index < m_options->levels.size())
        setField(m_levelId, std::optional<qint64>(m_options->levels[index].id));
}

CourseEditorController::Form CourseEditorController::form() const
{
    // The values are given by position, so this list must keep the order of Form's members.
    return Form{m_title, m_summary, m_description, m_outcomes, m_price, m_salePrice, m_paid, m_categoryId, m_levelId};
}

// Writes the members directly rather than through the setters, so the screen hears one formChanged
// for the whole form. m_filled is set before the signals, so a listener already finds the form
// unchanged.
void CourseEditorController::fill(const Form &f)
{
    m_title = f.title;
    m_summary = f.summary;
    m_description = f.description;
    m_outcomes = f.outcomes;
    m_price = f.price;
    m_salePrice = f.salePrice;
    m_paid = f.paid;
    m_categoryId = f.categoryId;
    m_levelId = f.levelId;
    m_filled = f;
    emit formChanged();
    emit formFilled();
}

QCoro::Task<> CourseEditorController::load()
{
    auto fetch = [this]() -> QCoro::Task<> {
        // The options come first, in both cases: the category and level indexes are looked up in
        // them.
        BuilderOptions options = co_await kp::guard(this, m_repository.options());
        m_options = std::move(options);
        emit optionsChanged();
        Form f;
        // A new course starts with the first category and level. If either list is empty its id
        // stays unset, and save() then asks for a choice.
        if (!m_editId) {
            if (!m_options->categories.isEmpty())
                f.categoryId = m_options->categories.first().id;
            if (!m_options->levels.isEmpty())
                f.levelId = m_options->levels.first().id;
            fill(f);
            co_return;
        }
        BuilderCourse course = co_await kp::guard(this, m_repository.course(*m_editId));
        f.title = course.title;
        f.summary = course.shortDescriptionText();
        f.description = _plain(course.descriptionText());
        f.outcomes = course.outcomes.join(QLatin1Char('\n'));
        f.paid = course.courseType == QLatin1String("paid");
        // A price of 0 leaves the field empty, and 49.0 is shown as "49".
        f.price = course.price > 0 ? _num(course.price) : QString();
        f.salePrice = course.discountPrice ? _num(*course.discountPrice) : QString();
        f.categoryId = course.categoryId;
        f.levelId = course.levelId;
        // The move empties `course`, so the form has to be read from it before this line.
        m_course = std::move(course);
        emit courseChanged();
        emit coverChanged();
        fill(f);
    };
    co_await runLoad(m_load, std::move(fetch));
}

QCoro::Task<> CourseEditorController::pickThumbnail()
{
    auto *selector = platform::find<FileSelector>(Engine::current());
    if (!selector)
        co_return;
    QStringList filters;
    filters << phrase("Images (*.jpg *.jpeg *.png *.bmp *.webp *.gif *.tif *.tiff *.apng)");
    const QString path = co_await kp::guard(this, selector->pickFile(phrase("Choose a cover image"), filters));
    // An empty path changes nothing, so a picture picked earlier stays.
    if (path.isEmpty())
        co_return;
    // Just the path is kept here; the file goes out with save().
    m_thumbnailPath = path;
    emit coverChanged();
}

Json CourseEditorController::formFields() const
{
    Json fields = Json::object();
    fields["title"] = m_title.trimmed().toStdString();
    // The 0 is a mere fallback: save() turns back before this while either id is unset.
    fields["category_id"] = m_categoryId.value_or(0);
    fields["level_id"] = m_levelId.value_or(0);
    fields["short_description"] = m_summary.trimmed().toStdString();
    fields["description"] = paragraphs(m_description).toStdString();
    fields["outcomes"] = m_outcomes.toStdString();
    // A co-instructor's save leaves the pricing as the primary set it.
    if (showsPricing()) {
        fields["course_type"] = m_paid ? "paid" : "free";
        // A free course sends "0" and no sale price, even if amounts typed earlier are still in
        // the fields.
        fields["price"] = m_paid ? m_price.trimmed().toStdString() : std::string("0");
        fields["discount_price"] = m_paid ? m_salePrice.trimmed().toStdString() : std::string();
    }
    return fields;
}

QCoro::Task<> CourseEditorController::save()
{
    // A second tap while the first save is running does nothing.
    if (m_saving)
        co_return;
    // An edit whose course never loaded would save a second, new course.
    if (m_editId && !m_course)
        co_return;
    QString problem;
    // The checks run in the order of the chain and only the first problem is shown.
    if (m_title.trimmed().isEmpty())
        problem = phrase("Give your course a title");
    else if (!m_categoryId || !m_levelId)
        problem = phrase("Choose a category and level");
    else if (m_paid && !(amountOf(m_price) > 0))
        problem = phrase("Enter a price above zero, or make the course free");
    if (!problem.isEmpty()) {
        showToast(problem, true);
        co_return;
    }
    // Taken before sending, because the reply sets m_course and courseId() would then name an id
    // for a new course too. The choice between "created" and "saved" below needs the old answer.
    const std::optional<qint64> id = courseId();
    const std::optional<QString> thumbnail = m_thumbnailPath;
    Json fields = formFields();
    auto send = [this, id, thumbnail, fields]() -> QCoro::Task<> {
        BuilderCourse saved = co_await kp::guard(this, m_repository.saveCourse(id, fields, thumbnail));
        m_course = std::move(saved);
        m_thumbnailPath.reset();
        // With the path cleared and the snapshot renewed, leaveQuestion() no longer sees unsaved
        // work when the screen closes.
        m_filled = form();
        emit courseChanged();
        emit coverChanged();
        Router *router = routerIfCurrent();
        // The course is saved either way; without a current router there is no message and no move
        // to another screen.
        if (!router)
            co_return;
        if (!id) {
            showToast(phrase("Course created. Now add your lessons."));
            // The id is copied out so that the callback holds just the router and a number, not
            // this controller, whose screen it replaces.
            const qint64 created = m_course->id;
            leaveOnPurpose([router, created] { router->replace(QStringLiteral("/instructor/curriculum"), created); });
        } else {
            showToast(phrase("Saved"));
            leaveOnPurpose([router] { router->back(true); });
        }
    };
    co_await runAction(flag(m_saving, &CourseEditorController::savingChanged), std::move(send));
}

std::optional<LeaveQuestion> CourseEditorController::leaveQuestion() const
{
    // Nothing counts as typed before the options have arrived. The picked picture is tested apart,
    // as Form does not hold it.
    if (m_options && (form() != m_filled || m_thumbnailPath))
        return LeaveQuestion{{}, phrase("Leave this screen? What you typed will be lost.")};
    return Controller::leaveQuestion();
}

QString CourseEditorController::_num(double value)
{
    // Whole amounts lose their decimals: 49.0 gives "49", while 49.5 goes to decimal::shortest().
    // The limit lies below 2^53, up to which a double holds whole numbers exactly, and keeps the
    // cast within qint64.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return QString::number(qint64(value));
    return decimal::shortest(value);
}

QString CourseEditorController::_plain(const QString &html)
{
    static const QRegularExpression breaks(QStringLiteral("<br\\s*/?>|</p>"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]+>"));
    // One pass over the entities, so "&amp;lt;" gives "&lt;" (as if "&amp;"
    // were decoded last) and nothing is decoded twice.
    static const QRegularExpression entities(
        QStringLiteral("&(?:(nbsp|lt|gt|quot|amp|apos)|#([0-9]{1,7})|#[xX]([0-9a-fA-F]{1,6}));"));
    static const QHash<QString, QString> named = {
        {QStringLiteral("nbsp"), QStringLiteral(" ")}, {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},   {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("amp"), QStringLiteral("&")},  {QStringLiteral("apos"), QStringLiteral("'")},
    };
    QString text = html;
    // Breaks must become newlines before the tags are removed, or the lines would run together:
    // "<p>a</p><p>b</p>" gives "a", a newline and "b" once trimmed.
    text.replace(breaks, QStringLiteral("\n"));
    // Tags go before the entities are decoded, so a written "&lt;b&gt;" survives as the text
    // "<b>".
    text.remove(tags);
    QString decoded;
    // The end of the last entity handled; the text between it and the next match is copied
    // unchanged.
    qsizetype from = 0;
    for (auto it = entities.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        decoded += QStringView(text).mid(from, m.capturedStart() - from);
        from = m.capturedEnd();
        if (m.capturedLength(1) > 0) {
            decoded += named.value(m.captured(1));
            continue;
        }
        bool ok = false;
        // Both "&#65;" and "&#x41;" give 65, the letter A.
        const uint code = m.capturedLength(2) > 0 ? m.captured(2).toUInt(&ok, 10) : m.captured(3).toUInt(&ok, 16);
        // Zero, surrogates and values above the Unicode range are no characters; such an entity
        // stays as it was written.
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            const char32_t c = code;
            // fromUcs4() writes a surrogate pair for codes above 0xFFFF, which a single QChar
            // could not hold.
            decoded += QString::fromUcs4(&c, 1);
        } else {
            decoded += m.captured(0);
        }
    }
    // Copies what follows the last entity, or the whole text when there was none.
    decoded += QStringView(text).mid(from);
    return decoded.trimmed();
}

QString CourseEditorController::_escape(const QString &text)
{
    QString out = text;
    // The ampersand goes first; later it would also hit the entities made below and turn "&lt;"
    // into "&amp;lt;".
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out;
}

QString CourseEditorController::paragraphs(const QString &text)
{
    QString out;
    // Each line that is not blank becomes one paragraph: "a", an empty line and " b<c" give
    // "<p>a</p><p>b&lt;c</p>". Empty text gives an empty result. Blank lines and indentation do
    // not survive a save.
    for (const QString &line : text.trimmed().split(QLatin1Char('\n'))) {
        const QString kept = line.trimmed();
        if (!kept.isEmpty())
            out += QStringLiteral("<p>") + _escape(kept) + QStringLiteral("</p>");
    }
    return out;
}

} // namespace kp
