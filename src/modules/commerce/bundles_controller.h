#pragma once
// "/bundles": the course bundles on sale; "/bundle": one bundle with its
// saving and its courses, put in the cart or bought at once.
#include "core/models/record_list_model.h"
#include "data/models/catalog.h"
#include "data/repositories/catalog_repository.h"
#include "data/repositories/commerce_repository.h"
#include "framework/qml_types.h"
#include "modules/common/paged_list_controller.h"
#include "modules/common/slug_record_controller.h"

#include <QCoroTask>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace kp {

class AuthService;

class BundlesController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // Bundle records, in the server's order.
    Q_PROPERTY(kp::RecordListModelBase *bundles READ bundlesModel CONSTANT)
public:
    explicit BundlesController(QObject *parent = nullptr);

    const QList<Bundle> &bundles() const { return m_bundles.rows(); }
    RecordListModelBase *bundlesModel() { return &m_bundles; }

    // "/bundle" with the slug of that row.
    Q_INVOKABLE void openBundle(int row);

protected:
    // One unpaged list.
    QCoro::Task<> readFirst(Generation::Ticket ticket) override;

private:
    CatalogRepository m_repository;
    RecordListModel<Bundle> m_bundles{this};
};

class BundleDetailController : public kp::SlugRecordController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The Bundle loaded, or undefined.
    Q_PROPERTY(QVariant bundle READ bundleVariant NOTIFY bundleChanged)
    Q_PROPERTY(bool hasBundle READ hasBundle NOTIFY bundleChanged)
    // An addition is on its way: both buttons rest.
    Q_PROPERTY(bool adding READ isAdding NOTIFY addingChanged)
public:
    explicit BundleDetailController(QObject *parent = nullptr);

    const std::optional<Bundle> &bundle() const { return m_bundle; }
    QVariant bundleVariant() const { return m_bundle ? QVariant::fromValue(*m_bundle) : QVariant(); }
    bool hasBundle() const { return m_bundle.has_value(); }
    bool isAdding() const { return m_adding; }
    // Whether the learner owns that course of the bundle already.
    Q_INVOKABLE bool owns(qint64 courseId) const { return m_bundle && m_bundle->ownedCourseIds.contains(courseId); }

    // The bundle into the cart; with `checkout`, on to paying for it.
    Q_INVOKABLE void add(bool checkout = false) { launch(addToCart(checkout)); }

    QCoro::Task<> addToCart(bool checkout = false);

signals:
    void bundleChanged();
    void addingChanged();

protected:
    QCoro::Task<> fetch(Generation::Ticket ticket) override;

private:
    CatalogRepository m_catalog;
    CommerceRepository m_commerce;
    QPointer<AuthService> m_auth;
    std::optional<Bundle> m_bundle;
    bool m_adding = false;
};

Controller *makeBundlesController(const Route &route);
Controller *makeBundleDetailController(const Route &route);

} // namespace kp
