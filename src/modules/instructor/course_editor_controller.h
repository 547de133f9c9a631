#pragma once
// "/instructor/course-editor": a course's details, new or existing. An
// integer argument edits that course; anything else starts a new one. The
// form lives here, typed text and all, so a failed save keeps it and the
// leave guard can tell what would be lost. A new course gives way to its
// curriculum; an edit pops with true.
#include "data/repositories/course_builder_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QVariantList>

namespace kp {

class CourseEditorController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool saving READ isSaving NOTIFY savingChanged)
    // The options of the academy: what a course may be filed under.
    Q_PROPERTY(bool hasOptions READ hasOptions NOTIFY optionsChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY optionsChanged)
    Q_PROPERTY(QString pendingReason READ pendingReason NOTIFY optionsChanged)
    Q_PROPERTY(QString currency READ currency NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY optionsChanged) // {id, name}
    Q_PROPERTY(QVariantList levels READ levels NOTIFY optionsChanged)
    // The course held (none while a new one is made).
    Q_PROPERTY(bool hasCourse READ hasCourse NOTIFY courseChanged)
    Q_PROPERTY(bool editing READ isEditing CONSTANT)
    // Pricing is the primary instructor's: shown for a new course too.
    Q_PROPERTY(bool showsPricing READ showsPricing NOTIFY courseChanged)
    // What the cover box shows: the picked file, else the course's cover,
    // else nothing (the "add a cover" prompt).
    Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY coverChanged)
    Q_PROPERTY(QString thumbnailPath READ thumbnailPathText NOTIFY coverChanged)
    // The form.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY formChanged)
    Q_PROPERTY(QString summary READ summary WRITE setSummary NOTIFY formChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY formChanged)
    Q_PROPERTY(QString outcomes READ outcomes WRITE setOutcomes NOTIFY formChanged)
    Q_PROPERTY(QString price READ price WRITE setPrice NOTIFY formChanged)
    Q_PROPERTY(QString salePrice READ salePrice WRITE setSalePrice NOTIFY formChanged)
    Q_PROPERTY(bool isPaid READ isPaid WRITE setPaid NOTIFY formChanged)
    // Indexes into categories and levels; -1 while none is chosen.
    Q_PROPERTY(int categoryIndex READ categoryIndex WRITE setCategoryIndex NOTIFY formChanged)
    Q_PROPERTY(int levelIndex READ levelIndex WRITE setLevelIndex NOTIFY formChanged)
public:
    explicit CourseEditorController(QObject *parent = nullptr);

    bool isLoading() const { return m_load.isLoading(); }
    QString errorText() const { return m_load.errorText(); }
    bool isSaving() const { return m_saving; }
    bool hasOptions() const { return m_options.has_value(); }
    bool canCreate() const { return m_options && m_options->canCreate; }
    QString pendingReason() const { return m_options ? m_options->pendingReasonText() : QString(); }
    QString currency() const { return m_options ? m_options->currency : QString(); }
    QVariantList categories() const;
    QVariantList levels() const;
    bool hasCourse() const { return m_course.has_value(); }
    bool isEditing() const { return m_editId.has_value(); }
    bool showsPricing() const { return !m_course || m_course->isPrimaryInstructor; }
    QString coverUrl() const;
    QString thumbnailPathText() const { return m_thumbnailPath.value_or(QString()); }

    const std::optional<BuilderCourse> &course() const { return m_course; }
    std::optional<qint64> courseId() const;
    std::optional<qint64> editId() const { return m_editId; }
    std::optional<qint64> categoryId() const { return m_categoryId; }
    std::optional<qint64> levelId() const { return m_levelId; }

    QString title() const { return m_title; }
    void setTitle(const QString &v);
    QString summary() const { return m_summary; }
    void setSummary(const QString &v);
    QString description() const { return m_description; }
    void setDescription(const QString &v);
    QString outcomes() const { return m_outcomes; }
    void setOutcomes(const QString &v);
    QString price() const { return m_price; }
    void setPrice(const QString &v);
    QString salePrice() const { return m_salePrice; }
    void setSalePrice(const QString &v);
    bool isPaid() const { return m_paid; }
    void setPaid(bool v);
    int categoryIndex() const;
    void setCategoryIndex(int index);
    int levelIndex() const;
    void setLevelIndex(int index);

    Q_INVOKABLE void reload() { launch(load()); }
    Q_INVOKABLE void chooseThumbnail() { launch(pickThumbnail()); }
    Q_INVOKABLE void submit() { launch(save()); }

    QCoro::Task<> load();
    QCoro::Task<> pickThumbnail();
    QCoro::Task<> save();
    // The fields a save sends, in order.
    Json formFields() const;

    // A price as editable text: 150 for 150.0, 99.5 as it is.
    static QString _num(double value);
    // Stored HTML as the plain text typed into a field: paragraphs and line
    // breaks as new lines, tags dropped, entities decoded ("&amp;" last, so
    // an escaped entity comes back as typed).
    static QString _plain(const QString &html);
    // "&", "<" and ">" as entities, in that order.
    static QString _escape(const QString &text);
    // Typed text as stored HTML: each non-blank line, trimmed and escaped,
    // one "<p>" paragraph; nothing for a text without one.
    static QString paragraphs(const QString &text);

signals:
    void loadingChanged();
    void errorChanged();
    void savingChanged();
    void optionsChanged();
    void courseChanged();
    void coverChanged();
    void formChanged();
    // The form was filled from a load: the fields show the new values.
    void formFilled();

protected:
    void onInit() override;
    std::optional<LeaveQuestion> leaveQuestion() const override;

private:
    struct Form {
        QString title, summary, description, outcomes, price, salePrice;
        bool paid = false;
        std::optional<qint64> categoryId, levelId;
        bool operator==(const Form &) const = default;
    };
    Form form() const;
    void fill(const Form &form);
    template <typename T> void setField(T &field, const T &value);

    CourseBuilderRepository m_repository;
    LoadState m_load;
    std::optional<qint64> m_editId;
    std::optional<BuilderOptions> m_options;
    std::optional<BuilderCourse> m_course;
    std::optional<QString> m_thumbnailPath;
    QString m_title, m_summary, m_description, m_outcomes, m_price, m_salePrice;
    bool m_paid = false;
    std::optional<qint64> m_categoryId, m_levelId;
    // The form as last filled: what leaving would lose is the difference.
    Form m_filled;
    bool m_saving = false;
};

Controller *makeCourseEditorController(const Route &route);

} // namespace kp
