#pragma once
// What one opening of the lesson sheet (LessonEditorSheet.qml) edits: a new
// lesson of a section, or one of its lessons. The sheet shows the form and
// stays, busy, while the save runs (a picked file going up shows its
// share sent); it closes with true once the server has accepted, so a
// refusal leaves everything as typed. While the form differs from what it
// opened with, its owner asks before its route is left.
#include "data/repositories/course_builder_repository.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace kp {

// The icon of a lesson kind ("video", "pdf", ...).
QString lessonIcon(const QString &kind);

class LessonEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by openLessonEditor")
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    Q_PROPERTY(QString sectionTitle READ sectionTitle CONSTANT)
    // Settings only the website edits, which a save here does not keep.
    Q_PROPERTY(bool advanced READ isAdvanced CONSTANT)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY formChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY formChanged)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY formChanged)
    Q_PROPERTY(QString duration READ duration WRITE setDuration NOTIFY formChanged)
    Q_PROPERTY(bool preview READ preview WRITE setPreview NOTIFY formChanged)
    Q_PROPERTY(QString type READ type NOTIFY kindChanged)
    // The source shown and sent: audio offers only "url" and "local".
    Q_PROPERTY(QString source READ source NOTIFY kindChanged)
    Q_PROPERTY(bool hasSource READ hasSource NOTIFY kindChanged)
    Q_PROPERTY(bool needsUpload READ needsUpload NOTIFY kindChanged)
    // {value, text} of each source the kind offers, in order.
    Q_PROPERTY(QVariantList sources READ sources NOTIFY kindChanged)
    Q_PROPERTY(int sourceIndex READ sourceIndex NOTIFY kindChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileChanged)
    Q_PROPERTY(QString fileLabel READ fileLabel NOTIFY fileChanged)
    Q_PROPERTY(bool saving READ isSaving NOTIFY savingChanged)
    // The share of a picked file sent so far, 0 to 1; -1 while none goes up.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
public:
    // The kinds the sheet offers, in order.
    static const QStringList &kinds();

    LessonEditor(BuilderSection section, std::optional<BuilderLesson> lesson, Controller *owner);
    ~LessonEditor() override;

    bool isNew() const { return !m_lesson; }
    QString sectionTitle() const { return m_section.title; }
    bool isAdvanced() const { return m_lesson && m_lesson->advanced; }
    QString title() const { return m_title; }
    void setTitle(const QString &v);
    QString url() const { return m_url; }
    void setUrl(const QString &v);
    QString content() const { return m_content; }
    void setContent(const QString &v);
    QString duration() const { return m_duration; }
    void setDuration(const QString &v);
    bool preview() const { return m_preview; }
    void setPreview(bool v);
    QString type() const { return m_type; }
    QString source() const;
    bool hasSource() const;
    bool needsUpload() const;
    QVariantList sources() const;
    int sourceIndex() const;
    QString fileName() const { return m_fileName.value_or(QString()); }
    QString fileLabel() const;
    const std::optional<QString> &file() const { return m_file; }
    bool isSaving() const { return m_saving; }
    double progress() const { return m_progress; }

    // A kind chip, also the chosen one: the picked file goes.
    Q_INVOKABLE void chooseType(const QString &kind);
    // A source entry ("url" for none): the picked file goes.
    Q_INVOKABLE void chooseSource(const QString &source);
    Q_INVOKABLE void pickFile() { kp::launch(this, pick()); }
    Q_INVOKABLE void submit() { kp::launch(this, save()); }
    Q_INVOKABLE QString iconOf(const QString &kind) const { return lessonIcon(kind); }

    QCoro::Task<> pick();
    // The sheet has closed: what is typed no longer holds the owner's route.
    void release();
    // Answers whether the server accepted.
    QCoro::Task<bool> save();
    // The fields a save sends, in order.
    Json formFields() const;

signals:
    void formChanged();
    void kindChanged();
    void fileChanged();
    void savingChanged();
    void progressChanged();
    // Saved: the sheet closes with true.
    void finished();

private:
    void setFile(std::optional<QString> path);
    void setProgress(double progress);
    void holdDraft();

    BuilderSection m_section;
    std::optional<BuilderLesson> m_lesson;
    QPointer<Controller> m_owner;
    CourseBuilderRepository m_repository;
    QString m_title, m_url, m_content, m_duration;
    QString m_type;
    QString m_source;
    bool m_preview = false;
    std::optional<QString> m_file;
    std::optional<QString> m_fileName;
    bool m_saving = false;
    double m_progress = -1;
    // What it opened with, for the leave guard.
    QStringList m_initial;
    bool m_open = true;
};

// Shows the lesson sheet for a new lesson of `section` (no `lesson`) or for
// `lesson`, over `from`'s screen; answers true once a save went through.
// The form stays with `from` until it goes: the sheet may still be sliding
// out, showing it, when this ends.
QCoro::Task<bool> openLessonEditor(Controller *from, BuilderSection section,
                                   std::optional<BuilderLesson> lesson = std::nullopt);

} // namespace kp
