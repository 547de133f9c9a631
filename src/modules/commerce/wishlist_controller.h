#pragma once
// "/wishlist": the courses the learner saved for later, and taking one off.
#include "core/models/record_list_model.h"
#include "data/models/course.h"
#include "data/repositories/commerce_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QSet>

namespace kp {

class WishlistController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // Course records, in the server's order.
    Q_PROPERTY(kp::RecordListModelBase *courses READ coursesModel CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    // How many removals are on their way; a binding that asks isRemoving()
    // reads it to follow them.
    Q_PROPERTY(int removingCount READ removingCount NOTIFY removingChanged)
public:
    explicit WishlistController(QObject *parent = nullptr);

    const QList<Course> &courses() const { return m_courses.rows(); }
    RecordListModelBase *coursesModel() { return &m_courses; }
    bool isLoading() const { return m_load.isLoading(); }
    QString errorText() const { return m_load.errorText(); }
    int removingCount() const { return int(m_removing.size()); }
    // That course's heart rests while its removal runs.
    Q_INVOKABLE bool isRemoving(qint64 courseId) const { return m_removing.contains(courseId); }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    // Takes the course off the wishlist; a second tap while its first runs
    // is ignored, as it would put the course back.
    Q_INVOKABLE void remove(qint64 courseId) { launch(runRemove(courseId)); }
    Q_INVOKABLE void browse();

    QCoro::Task<> load();
    QCoro::Task<> runRemove(qint64 courseId);

signals:
    void loadingChanged();
    void errorChanged();
    void removingChanged();

protected:
    void onInit() override;

private:
    CommerceRepository m_repository;
    RecordListModel<Course> m_courses{this};
    LoadState m_load{LoadState::FirstLoadOnly};
    QSet<qint64> m_removing;
};

Controller *makeWishlistController(const Route &route);

} // namespace kp
