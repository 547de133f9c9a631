#pragma once
// "/exam-calendar": the learner's scheduled exams in four groups (live now,
// upcoming, waiting for results, recent results), each exam a card whose
// buttons follow the group it is listed in, not its own status.
#include "core/models/record_list_model.h"
#include "data/models/quiz.h"
#include "data/repositories/learning_repository.h"
#include "framework/controller.h"

#include <QColor>
#include <QCoroTask>
#include <QQmlEngine>
#include <QStringList>

#include <optional>

namespace kp {

// The buttons of an exam's card in the group `section`; an empty label is no button.
struct ExamCardButtons {
    QString start;   // "Start test" or "Retake": opens the quiz
    QString results; // "View results" or "Submitted": opens the first attempt
    bool meritList = false;

    bool operator==(const ExamCardButtons &) const = default;
    static ExamCardButtons of(const CalendarExam &exam, const QString &section);
};

// What one card shows.
struct ExamCard {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString section MEMBER section CONSTANT)
    Q_PROPERTY(QString sectionTitle MEMBER sectionTitle CONSTANT)
    // The first card of its group carries the group's heading.
    Q_PROPERTY(bool firstInSection MEMBER firstInSection CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString courseTitle MEMBER courseTitle CONSTANT)
    Q_PROPERTY(QString month MEMBER month CONSTANT)
    Q_PROPERTY(QString day MEMBER day CONSTANT)
    Q_PROPERTY(QString statusLabel MEMBER statusLabel CONSTANT)
    Q_PROPERTY(QColor statusColor MEMBER statusColor CONSTANT)
    Q_PROPERTY(QString durationLabel MEMBER durationLabel CONSTANT)
    Q_PROPERTY(QStringList dateLines MEMBER dateLines CONSTANT)
    Q_PROPERTY(QString startLabel READ startLabel CONSTANT)
    Q_PROPERTY(QString resultsLabel READ resultsLabel CONSTANT)
    Q_PROPERTY(bool meritList READ meritList CONSTANT)
public:
    qint64 id = 0;
    QString section;
    QString sectionTitle;
    bool firstInSection = false;
    QString title;
    QString courseTitle;
    QString month;
    QString day;
    QString statusLabel;
    QColor statusColor;
    QString durationLabel;
    QStringList dateLines;
    ExamCardButtons buttons;
    std::optional<qint64> firstAttemptId;

    QString startLabel() const { return buttons.start; }
    QString resultsLabel() const { return buttons.results; }
    bool meritList() const { return buttons.meritList; }

    static ExamCard of(const CalendarExam &exam, const QString &section);
};

class ExamCalendarController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // ExamCard rows, group by group in the calendar's order.
    Q_PROPERTY(kp::RecordListModelBase *cards READ cardsModel CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
public:
    using Controller::Controller;

    const ExamCalendar &sections() const { return m_sections; }
    const QList<ExamCard> &cards() const { return m_cards.rows(); }
    RecordListModelBase *cardsModel() { return &m_cards; }
    bool isLoading() const { return m_loading; }
    QString errorText() const { return m_error.value_or(QString()); }

    // Reruns the load; QML gets a promise that resolves when it ends.
    Q_INVOKABLE QJSValue reload();
    // The card buttons, by the card's row.
    Q_INVOKABLE void start(int row);
    Q_INVOKABLE void viewResults(int row);
    Q_INVOKABLE void openMeritList(int row);

    QCoro::Task<> load();

signals:
    void loadingChanged();
    void errorChanged();

protected:
    void onInit() override;

private:
    void rebuild();
    void openFor(int row, const QString &route, std::optional<qint64> argument);

    LearningRepository m_repository;
    ExamCalendar m_sections;
    RecordListModel<ExamCard> m_cards{this};
    bool m_loading = true;
    std::optional<QString> m_error;
};

Controller *makeExamCalendarController(const Route &route);

} // namespace kp
