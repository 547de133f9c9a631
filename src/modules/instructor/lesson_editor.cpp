/*
 * Holds the form for adding or changing one lesson, tells its owner whether there are unsaved
 * edits, and sends the result with an optional file. Setters and choosers change a field, emit a
 * signal and call holdDraft(), which compares the form with the snapshot taken in the constructor.
 * The lesson type and source() together decide which inputs are offered, checked and sent. After
 * an accepted save() the draft is released before finished() is emitted. openLessonEditor()
 * creates the editor, shows it in a bottom sheet and reports whether the sheet ended with a true
 * result.
 */
#include "modules/instructor/lesson_editor.h"

#include "core/utils/file_name.h"
#include "embedder/engine.h"
#include "framework/lifetime.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/instructor/course_editor_controller.h"
#include "platform/platform.h"

#include <QUrl>

namespace kp {

namespace {

QString phrase(const char *english)
{
    return kp::tr(QString::fromUtf8(english));
}

// Holding and letting go must use the same key, or the owner would keep a draft that nothing
// clears.
const QString kDraft = QStringLiteral("lessonEditor");

bool isMedia(const QString &kind)
{
    return kind == QLatin1String("video") || kind == QLatin1String("audio");
}

// A new lesson, or one without a source, starts as "youtube". A stored source outside the known
// three, such as "vimeo", is edited as a direct link.
QString initialSource(const std::optional<BuilderLesson> &lesson)
{
    if (!lesson || !lesson->videoSource)
        return QStringLiteral("youtube");
    const QString &s = *lesson->videoSource;
    if (s == QLatin1String("youtube") || s == QLatin1String("bunny") || s == QLatin1String("local"))
        return s;
    return QStringLiteral("url");
}

} // namespace

QString lessonIcon(const QString &kind)
{
    static const QHash<QString, QString> icons = {
        {QStringLiteral("video"), QStringLiteral("play_circle")},
        {QStringLiteral("text"), QStringLiteral("article")},
        {QStringLiteral("pdf"), QStringLiteral("picture_as_pdf")},
        {QStringLiteral("audio"), QStringLiteral("headphones")},
        {QStringLiteral("file"), QStringLiteral("attach_file")},
        {QStringLiteral("scorm"), QStringLiteral("inventory_2")},
        {QStringLiteral("live"), QStringLiteral("videocam")},
    };
    // An unknown kind gets the same icon as a text lesson.
    return icons.value(kind, QStringLiteral("article"));
}

// The types offered for choosing, fewer than lessonIcon() knows. An existing "scorm" or "live"
// lesson still keeps its own type in m_type.
const QStringList &LessonEditor::kinds()
{
    static const QStringList list = {QStringLiteral("video"), QStringLiteral("text"), QStringLiteral("pdf"),
                                     QStringLiteral("audio"), QStringLiteral("file")};
    return list;
}

LessonEditor::LessonEditor(BuilderSection section, std::optional<BuilderLesson> lesson, Controller *owner)
    : QObject(owner), m_section(std::move(section)), m_lesson(std::move(lesson)), m_owner(owner)
{
    if (m_lesson) {
        m_title = m_lesson->title;
        m_url = m_lesson->videoUrlText();
        // Stored content is edited in the form _plain() gives it and goes back through
        // paragraphs() in formFields().
        m_content = CourseEditorController::_plain(m_lesson->contentText());
        // A duration of 0 shows as an empty field, which formFields() turns back into 0.
        m_duration = m_lesson->duration >= 1 ? QString::number(m_lesson->duration) : QString();
        m_type = m_lesson->lessonType;
        m_preview = m_lesson->isPreview;
    } else {
        m_type = QStringLiteral("video");
    }
    m_source = initialSource(m_lesson);
    // Must come after m_type and m_source are set, since source() depends on both. Using source()
    // here and in holdDraft() means an audio lesson stored as "youtube" reads "url" both times and
    // does not count as edited on opening.
    m_initial = {m_title, m_url, m_content, m_duration, m_type, source(), m_preview ? QStringLiteral("1") : QString()};
}

LessonEditor::~LessonEditor()
{
    if (m_owner)
        m_owner->holdDraft(kDraft, false);
}

void LessonEditor::release()
{
    // Once this is false holdDraft() does nothing, so a late change from a closing sheet cannot
    // raise the draft again.
    m_open = false;
    if (m_owner)
        m_owner->holdDraft(kDraft, false);
}

void LessonEditor::holdDraft()
{
    if (!m_owner || !m_open)
        return;
    // Same fields in the same order as m_initial, because the lists are compared place by place. A
    // field added to one has to be added to the other.
    const QStringList now = {
        m_title, m_url, m_content, m_duration, m_type, source(), m_preview ? QStringLiteral("1") : QString()};
    // Typing the first values back in clears the draft. A picked file is not in the list and
    // counts as an edit by itself.
    m_owner->holdDraft(kDraft, now != m_initial || m_file.has_value());
}

void LessonEditor::setTitle(const QString &v)
{
    // Stopping on an equal value keeps a two-way binding from going round in circles. The other
    // setters do the same.
    if (m_title == v)
        return;
    m_title = v;
    emit formChanged();
    holdDraft();
}

void LessonEditor::setUrl(const QString &v)
{
    if (m_url == v)
        return;
    m_url = v;
    emit formChanged();
    holdDraft();
}

void LessonEditor::setContent(const QString &v)
{
    if (m_content == v)
        return;
    m_content = v;
    emit formChanged();
    holdDraft();
}

void LessonEditor::setDuration(const QString &v)
{
    if (m_duration == v)
        return;
    m_duration = v;
    emit formChanged();
    holdDraft();
}

void LessonEditor::setPreview(bool v)
{
    if (m_preview == v)
        return;
    m_preview = v;
    emit formChanged();
    holdDraft();
}

// m_source itself is not changed, so going from audio back to video brings "youtube" back.
QString LessonEditor::source() const
{
    // Audio lists no video-site links: one stored with them shows (and is
    // sent) as a direct link, the link itself kept.
    if (m_type == QLatin1String("audio") && m_source != QLatin1String("url") && m_source != QLatin1String("local"))
        return QStringLiteral("url");
    return m_source;
}

bool LessonEditor::hasSource() const
{
    return isMedia(m_type);
}

// Documents and plain files need an upload whatever the source says; video and audio only when the
// source is "local".
bool LessonEditor::needsUpload() const
{
    return (hasSource() && source() == QLatin1String("local")) || m_type == QLatin1String("pdf")
           || m_type == QLatin1String("file");
}

// Video gets four entries, audio the last two, and other types none. The order matters to
// sourceIndex().
QVariantList LessonEditor::sources() const
{
    const auto entry = [](const char *value, const char *text) {
        return QVariantMap{{QStringLiteral("value"), QString::fromLatin1(value)},
                           {QStringLiteral("text"), phrase(text)}};
    };
    QVariantList out;
    if (m_type == QLatin1String("video"))
        out << entry("youtube", "YouTube link") << entry("bunny", "Bunny Stream link");
    if (hasSource())
        out << entry("url", "Direct link (MP4 / MP3)") << entry("local", "Upload from phone");
    return out;
}

// The place depends on the type: "local" is 3 for video but 1 for audio. A type without sources
// gives -1.
int LessonEditor::sourceIndex() const
{
    const QVariantList list = sources();
    for (int i = 0; i < list.size(); ++i)
        if (list[i].toMap().value(QStringLiteral("value")).toString() == source())
            return i;
    return -1;
}

// A file picked now wins over the one already stored with the lesson.
QString LessonEditor::fileLabel() const
{
    if (m_fileName)
        return *m_fileName;
    if (m_lesson && m_lesson->hasFile)
        return phrase("Replace the uploaded file");
    return phrase("Choose a file");
}

void LessonEditor::setFile(std::optional<QString> path)
{
    if (m_file == path)
        return;
    m_file = std::move(path);
    m_fileName = m_file ? std::optional<QString>(fileBaseName(*m_file)) : std::nullopt;
    emit fileChanged();
    holdDraft();
}

void LessonEditor::chooseType(const QString &kind)
{
    // The form keeps its type and file during a save. Dropping m_file then would also silence the
    // progress callback, which checks it.
    if (m_saving)
        return;
    // Comes before the comparison, so choosing the current type again also drops the picked file,
    // and a file picked for one type is not carried over to another.
    setFile(std::nullopt);
    if (m_type == kind)
        return;
    m_type = kind;
    emit kindChanged();
    holdDraft();
}

void LessonEditor::chooseSource(const QString &chosen)
{
    if (m_saving)
        return;
    setFile(std::nullopt);
    // An empty choice means a direct link.
    const QString value = chosen.isEmpty() ? QStringLiteral("url") : chosen;
    if (m_source == value)
        return;
    m_source = value;
    emit kindChanged();
    holdDraft();
}

QCoro::Task<> LessonEditor::pick()
{
    auto *selector = platform::find<FileSelector>(Engine::current());
    if (!selector || m_saving)
        co_return;
    // A type without a branch here, such as "file", is picked without a filter.
    QStringList filters;
    if (m_type == QLatin1String("video"))
        filters << phrase("Videos (*.avi *.flv *.mkv *.mov *.mp4 *.mpeg *.webm *.wmv)");
    else if (m_type == QLatin1String("audio"))
        filters << phrase("Audio (*.aac *.midi *.mp3 *.ogg *.wav *.m4a)");
    else if (m_type == QLatin1String("pdf"))
        filters << phrase("PDF files (*.pdf)");
    const QString path = co_await kp::guard(this, selector->pickFile(phrase("Choose a file"), filters));
    // An empty path leaves the file chosen earlier in place.
    if (path.isEmpty())
        co_return;
    setFile(path);
}

void LessonEditor::setProgress(double progress)
{
    // qFuzzyCompare is relative and unfit for values at 0. Adding 2 moves the range used here,
    // from -1 for no upload to 1 for done, to between 1 and 3.
    if (qFuzzyCompare(m_progress + 2, progress + 2))
        return;
    m_progress = progress;
    emit progressChanged();
}

Json LessonEditor::formFields() const
{
    Json fields = Json::object();
    fields["title"] = m_title.trimmed().toStdString();
    fields["lesson_type"] = m_type.toStdString();
    bool whole = false;
    // Text that is not a whole number is sent as 0: " 45 " gives 45, while "1h" or an empty field
    // gives 0.
    const int minutes = m_duration.trimmed().toInt(&whole);
    fields["duration"] = whole ? minutes : 0;
    fields["is_preview"] = m_preview ? "1" : "0";
    // Sent for text lessons only. What was typed before a change of type stays in the form but not
    // in the request, and the link below is treated the same way.
    if (m_type == QLatin1String("text"))
        fields["content"] = CourseEditorController::paragraphs(m_content).toStdString();
    if (hasSource()) {
        fields["video_source"] = source().toStdString();
        if (source() != QLatin1String("local"))
            fields["video_url"] = m_url.trimmed().toStdString();
    } else if (m_type == QLatin1String("pdf") || m_type == QLatin1String("file")) {
        // Documents go under the same field name as video, with "local" as their fixed source.
        fields["video_source"] = "local";
    }
    return fields;
}

// Gives true only once the server accepted the lesson. One problem is shown at a time, the title
// before the link.
QCoro::Task<bool> LessonEditor::save()
{
    if (m_saving)
        co_return false;
    QString problem;
    if (m_title.trimmed().isEmpty())
        problem = phrase("Give the lesson a title");
    else if (hasSource() && source() != QLatin1String("local") && m_url.trimmed().isEmpty())
        problem = phrase("Paste the video link");
    if (!problem.isEmpty()) {
        if (m_owner)
            m_owner->showToast(problem, true);
        co_return false;
    }
    // Set before the first suspension, so a second tap returns at the top instead of sending the
    // lesson twice.
    m_saving = true;
    emit savingChanged();
    if (m_file)
        setProgress(0);
    // The callback may be called after the editor is gone, so it holds a guarded pointer instead
    // of this.
    const QPointer<LessonEditor> self(this);
    const ApiClient::Progress progress = [self](qint64 sent, qint64 total) {
        // A total of 0 or less would make the division meaningless. With 25 of 100 bytes sent the
        // progress is 0.25.
        if (self && self->m_file && total > 0)
            self->setProgress(double(sent) / double(total));
    };
    const std::optional<qint64> lessonId = m_lesson ? std::optional<qint64>(m_lesson->id) : std::nullopt;
    // Built before the wait, so typing during the upload does not change what is sent.
    Json fields = formFields();
    bool accepted = false;
    try {
        co_await kp::guard(this, m_repository.saveLesson(std::move(fields), m_file, lessonId, m_section.id, progress));
        accepted = true;
    } catch (const std::exception &failure) {
        // A failure leaves the form and its draft as they are, so the user can try again.
        if (m_owner)
            m_owner->showActionError(failure);
    }
    m_saving = false;
    emit savingChanged();
    setProgress(-1);
    if (!accepted)
        co_return false;
    if (m_owner) {
        // The draft is let go before finished() goes out, so whoever closes the sheet on that
        // signal finds none held.
        release();
        m_owner->showToast(isNew() ? phrase("Lesson added.") : phrase("Lesson updated."));
    }
    emit finished();
    co_return true;
}

QCoro::Task<bool> openLessonEditor(Controller *from, BuilderSection section, std::optional<BuilderLesson> lesson)
{
    Overlays *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays || !from)
        co_return false;
    // Owned by from as its parent. The guarded pointer is needed because the editor can be deleted
    // while the sheet is awaited.
    const QPointer<LessonEditor> editor(new LessonEditor(std::move(section), std::move(lesson), from));
    QVariantMap properties;
    properties.insert(QStringLiteral("editor"), QVariant::fromValue<QObject *>(editor.data()));
    const QUrl sheet(QStringLiteral("qrc:/KavimPlus/modules/instructor/LessonEditorSheet.qml"));
    const QVariant result = co_await kp::guard(from, overlays->bottomSheet(sheet, properties, from));
    // Covers a sheet closed without saving. After a successful save it only repeats the release.
    if (editor)
        editor->release();
    // A sheet that closes without a result gives an invalid QVariant, which reads as false.
    co_return result.toBool();
}

} // namespace kp
