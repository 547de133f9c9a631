#pragma once
// "/merit-list": the top of a quiz's ranking and the signed-in learner's own
// row, which comes last when it is not among the top rows.
#include "core/models/record_list_model.h"
#include "data/models/quiz.h"
#include "data/repositories/learning_repository.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QQmlEngine>

#include <optional>

namespace kp {

// One row as the list shows it.
struct MeritLine {
    Q_GADGET
    Q_PROPERTY(int rank MEMBER rank CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(QString marks MEMBER marks CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(bool mine MEMBER mine CONSTANT)
    Q_PROPERTY(bool podium MEMBER podium CONSTANT)
public:
    int rank = 0;
    QString name;
    QString avatar;
    QString marks; // "9.25/10"
    QString time;  // "2:05", or "—"
    bool mine = false;
    bool podium = false; // ranks 1 to 3

    static MeritLine of(const MeritRow &row, bool mine);
    // The top rows, then `me` when no top row has its student; a row is the
    // learner's when its student is `userId` (none when nobody is signed in).
    static QList<MeritLine> of(const MeritBoard &board, std::optional<qint64> userId);
};

class MeritController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(QString quizTitle READ quizTitle NOTIFY boardChanged)
    // A QuizStanding, or null.
    Q_PROPERTY(QVariant standing READ standing NOTIFY boardChanged)
    // False also before the first load.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY boardChanged)
    // MeritLine rows.
    Q_PROPERTY(kp::RecordListModelBase *rows READ rowsModel CONSTANT)
public:
    using Controller::Controller;

    qint64 quizId() const { return m_quizId; }
    const std::optional<MeritBoard> &board() const { return m_board; }
    const QList<MeritLine> &rows() const { return m_rows.rows(); }
    RecordListModelBase *rowsModel() { return &m_rows; }
    bool isLoading() const { return m_loading; }
    QString errorText() const { return m_error.value_or(QString()); }
    QString quizTitle() const { return m_board ? m_board->quizTitle : QString(); }
    QVariant standing() const { return m_board ? m_board->standingVariant() : QVariant(); }
    bool isEmpty() const { return m_board && m_board->top.isEmpty(); }

    Q_INVOKABLE QJSValue reload();
    QCoro::Task<> load();

signals:
    void loadingChanged();
    void errorChanged();
    void boardChanged();

protected:
    void onInit() override;

private:
    void rebuild();

    LearningRepository m_repository;
    qint64 m_quizId = 0;
    std::optional<MeritBoard> m_board;
    RecordListModel<MeritLine> m_rows{this};
    bool m_loading = true;
    std::optional<QString> m_error;
};

Controller *makeMeritController(const Route &route);

} // namespace kp
