#pragma once
// "/tutors": the tutor marketplace, a searchable, filtered list of tutors
// loaded page by page, each opening the tutor's profile.
#include "core/models/record_list_model.h"
#include "data/models/live_tutoring.h"
#include "data/models/misc.h"
#include "data/repositories/tutor_repository.h"
#include "modules/common/paged_list_controller.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace kp {

// "Post a tutoring request": the academy's request page once signed in; a
// guest is sent to sign in first.
void openTutorMarketplace();
// The tutor's lesson type as shown ("Online", "In person" or the server's
// label), with " · " and the area when there is one.
QString tutorModeText(const Tutor &tutor);

class TutorsController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // Tutor records, every loaded page in order.
    Q_PROPERTY(kp::RecordListModelBase *tutors READ tutorsModel CONSTANT)
    // The subject chips: the first answer's, kept while answers bring none.
    Q_PROPERTY(QStringList subjects READ subjects NOTIFY subjectsChanged)
    // The chip row: "" (all subjects), then the subjects.
    Q_PROPERTY(QStringList subjectChoices READ subjectChoices NOTIFY subjectsChanged)
    // How many tutors the server has for the current query.
    Q_PROPERTY(int total READ total NOTIFY totalChanged)
    // The boxes, written as typed; loading waits for their submit.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(QString location READ location WRITE setLocation NOTIFY locationChanged)
    // Empty text is none.
    Q_PROPERTY(QString subject READ subjectText NOTIFY filtersChanged)
    Q_PROPERTY(QString mode READ modeText NOTIFY filtersChanged)
    // A number, or undefined for any price.
    Q_PROPERTY(QVariant maxRate READ maxRateVariant NOTIFY filtersChanged)
    Q_PROPERTY(QString sort READ sort NOTIFY filtersChanged)
    Q_PROPERTY(int activeFilters READ activeFilters NOTIFY filtersChanged)
public:
    explicit TutorsController(QObject *parent = nullptr);

    const QList<Tutor> &tutors() const { return m_tutors.rows(); }
    RecordListModelBase *tutorsModel() { return &m_tutors; }
    const QStringList &subjects() const { return m_subjects; }
    QStringList subjectChoices() const { return QStringList{QString()} + m_subjects; }
    int total() const { return m_total; }
    const Pagination &pagination() const { return m_pagination; }
    QString search() const { return m_search; }
    QString location() const { return m_location; }
    void setSearch(const QString &text);
    void setLocation(const QString &text);
    const std::optional<QString> &subject() const { return m_subject; }
    const std::optional<QString> &mode() const { return m_mode; }
    std::optional<double> maxRate() const { return m_maxRate; }
    QString subjectText() const { return m_subject.value_or(QString()); }
    QString modeText() const { return m_mode.value_or(QString()); }
    QVariant maxRateVariant() const { return m_maxRate ? QVariant(*m_maxRate) : QVariant(); }
    QString sort() const { return m_sort; }
    int activeFilters() const;

    // The search text when it is not blank, else the picked subject.
    std::optional<QString> query() const;

    // The filter sheet's Apply: an empty mode is none, an undefined rate any
    // price.
    Q_INVOKABLE void applyFilters(const QString &mode, const QVariant &maxRate, const QString &sort);
    // Everything back to its start, the boxes too, and load.
    Q_INVOKABLE void reset();
    // The picked chip again clears the pick; the search box is cleared.
    Q_INVOKABLE void pickSubject(const QString &subject);
    Q_INVOKABLE void submitSearch();
    // The area box's submit.
    Q_INVOKABLE void submitLocation() { launch(load()); }
    Q_INVOKABLE void openTutor(int row);
    Q_INVOKABLE void openFilters();
    Q_INVOKABLE static void postRequest() { openTutorMarketplace(); }
    Q_INVOKABLE static QString modeLine(const QVariant &tutor);

    // The sheet's rate box: "12,5" is 12.5; no number, or none above 0, is
    // any price (undefined).
    Q_INVOKABLE static QVariant readRate(const QString &text);
    // A rate as the box shows it: whole numbers without decimals.
    Q_INVOKABLE static QString rateText(const QVariant &rate);

signals:
    void subjectsChanged();
    void totalChanged();
    void searchChanged();
    void locationChanged();
    void filtersChanged();

protected:
    void onInit() override;

private:
    QCoro::Task<RecordPage<Tutor>> readPage(int page);

    TutorRepository m_repository;
    RecordListModel<Tutor> m_tutors{this};
    Pagination m_pagination;
    QStringList m_subjects;
    int m_total = 0;
    QString m_search;
    QString m_location;
    std::optional<QString> m_subject;
    std::optional<QString> m_mode;
    std::optional<double> m_maxRate;
    QString m_sort = QStringLiteral("recommended");
};

Controller *makeTutorsController(const Route &route);

} // namespace kp
