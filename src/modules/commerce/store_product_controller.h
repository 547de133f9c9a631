#pragma once
// "/store/product": one shop item with its gallery, buy box and details,
// and the one call behind both of its buttons, which puts the item into the
// cart or, for what the academy grants at once, into the library.
#include "data/models/store.h"
#include "data/repositories/store_repository.h"
#include "framework/controller.h"
#include "framework/lifetime.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QJSValue>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace kp {

class StoreProductController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString slug READ slug CONSTANT)
    // The StoreProduct shown, or undefined.
    Q_PROPERTY(QVariant product READ productVariant NOTIFY productChanged)
    Q_PROPERTY(bool hasProduct READ hasProduct NOTIFY productChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(int quantity READ quantity NOTIFY quantityChanged)
    // The action on its way: "buy", "cart", or empty when none.
    Q_PROPERTY(QString busy READ busy NOTIFY busyChanged)
    // The gallery page on show; only the dots follow it.
    Q_PROPERTY(int imageIndex READ imageIndex WRITE setImageIndex NOTIFY imageIndexChanged)
public:
    explicit StoreProductController(QObject *parent = nullptr);

    QString slug() const { return m_slug; }
    const std::optional<StoreProduct> &product() const { return m_product; }
    QVariant productVariant() const { return m_product ? QVariant::fromValue(*m_product) : QVariant(); }
    bool hasProduct() const { return m_product.has_value(); }
    bool isLoading() const { return m_load.isLoading(); }
    const std::optional<QString> &error() const { return m_load.error(); }
    QString errorText() const { return m_load.errorText(); }
    int quantity() const { return m_quantity; }
    QString busy() const { return m_busy; }
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    // The product again; a product on screen stays while it loads.
    QCoro::Task<> load();
    // The quantity moved by `delta`, kept within 1 .. the product's maximum.
    Q_INVOKABLE void step(int delta);
    // `buy`: the main button ("Buy now", "Get it free"), else "Add to cart".
    // Nothing while an action runs.
    Q_INVOKABLE void add(bool buy) { launch(runAdd(buy)); }
    QCoro::Task<> runAdd(bool buy);
    Q_INVOKABLE void openLibrary();
    Q_INVOKABLE void openCart();
    Q_INVOKABLE void openSample();

signals:
    void productChanged();
    void loadingChanged();
    void errorChanged();
    void quantityChanged();
    void busyChanged();
    void imageIndexChanged();

protected:
    void onInit() override;

private:
    void setProduct(StoreProduct product);
    void setBusy(const QString &busy);

    StoreRepository m_repository;
    QString m_slug;
    std::optional<StoreProduct> m_product;
    int m_quantity = 1;
    QString m_busy;
    int m_imageIndex = 0;
    Generation m_generation;
    LoadState m_load{LoadState::FirstLoadOnly};
};

Controller *makeStoreProductController(const Route &route);

} // namespace kp
