#pragma once
// "/certificates": the learner's course certificates, each to view as the
// server renders it, to share with its verification link, and to add to the
// learner's professional profile when the server gives that link.
#include "core/models/record_list_model.h"
#include "data/models/assignment.h"
#include "data/repositories/learning_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"
#include "modules/common/paged_list_controller.h"

#include <QCoroTask>
#include <QQmlEngine>

namespace kp {

class CertificatesController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // Certificate records.
    Q_PROPERTY(kp::RecordListModelBase *items READ itemsModel CONSTANT)
public:
    explicit CertificatesController(QObject *parent = nullptr);

    const QList<Certificate> &items() const { return m_items.rows(); }
    RecordListModelBase *itemsModel() { return &m_items; }

    // The course's "title", empty when there is no course map.
    static QString courseTitle(const Certificate &certificate);
    // The one shared phrase with the course title and the verification address.
    static QString shareText(const Certificate &certificate);

    Q_INVOKABLE QString courseTitle(int row) const;
    // The certificate's HTML, then "/webview" with it; a refusal is toasted.
    Q_INVOKABLE void view(int row);
    Q_INVOKABLE void share(int row) const;
    Q_INVOKABLE void addToLinkedIn(int row) const;

    QCoro::Task<> viewCertificate(Certificate certificate);

protected:
    QCoro::Task<> readFirst(Generation::Ticket ticket) override;

private:
    const Certificate *at(int row) const;

    LearningRepository m_repository;
    RecordListModel<Certificate> m_items{this};
};

Controller *makeCertificatesController(const Route &route);

} // namespace kp
