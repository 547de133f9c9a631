#pragma once
// "/store": the academy's shop items as a grid paged in while scrolling, the
// server's type chips, a search box and a sort-and-price sheet.
#include "core/models/record_list_model.h"
#include "data/models/misc.h"
#include "data/models/store.h"
#include "data/repositories/store_repository.h"
#include "modules/common/paged_list_controller.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QVariantList>

#include <optional>

namespace kp {

// One type chip: the server's key and its label as sent.
struct StoreTypeOption {
    QString key;
    QString label;
    bool operator==(const StoreTypeOption &) const = default;
};

class StoreController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // StoreProduct records, every loaded page in order.
    Q_PROPERTY(kp::RecordListModelBase *products READ productsModel CONSTANT)
    // The chips as {key, label} maps: the last answer's that had any.
    Q_PROPERTY(QVariantList types READ typesList NOTIFY typesChanged)
    // The chip row: "All" (an empty key), then the types.
    Q_PROPERTY(QVariantList typeChoices READ typeChoices NOTIFY typesChanged)
    // The box, written as typed; read again at every request.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    // Empty text is all types, or any price.
    Q_PROPERTY(QString type READ typeText NOTIFY filtersChanged)
    Q_PROPERTY(QString sort READ sort NOTIFY filtersChanged)
    Q_PROPERTY(QString price READ priceText NOTIFY filtersChanged)
    Q_PROPERTY(int activeFilters READ activeFilters NOTIFY filtersChanged)
public:
    explicit StoreController(QObject *parent = nullptr);

    const QList<StoreProduct> &products() const { return m_products.rows(); }
    RecordListModelBase *productsModel() { return &m_products; }
    const QList<StoreTypeOption> &types() const { return m_types; }
    QVariantList typesList() const;
    QVariantList typeChoices() const;
    const Pagination &pagination() const { return m_pagination; }
    QString search() const { return m_search; }
    void setSearch(const QString &text);
    const std::optional<QString> &type() const { return m_type; }
    QString typeText() const { return m_type.value_or(QString()); }
    QString sort() const { return m_sort; }
    const std::optional<QString> &price() const { return m_price; }
    QString priceText() const { return m_price.value_or(QString()); }
    // One for a sort other than "featured", one for a price filter.
    int activeFilters() const;

    // An empty key is all types; the chip already chosen reloads too.
    Q_INVOKABLE void pickType(const QString &type);
    // The sheet's Apply: an empty sort is "featured", an empty price any.
    Q_INVOKABLE void applyFilters(const QString &sort, const QString &price);
    Q_INVOKABLE void submitSearch() { launch(load()); }
    Q_INVOKABLE void openProduct(int row);
    Q_INVOKABLE void openLibrary();
    Q_INVOKABLE void openCart();
    Q_INVOKABLE void openSortSheet();

signals:
    void typesChanged();
    void searchChanged();
    void filtersChanged();

protected:
    void onInit() override;

private:
    QCoro::Task<RecordPage<StoreProduct>> readPage(int page);
    void openSignedIn(const char *path);

    StoreRepository m_repository;
    RecordListModel<StoreProduct> m_products{this};
    QList<StoreTypeOption> m_types;
    Pagination m_pagination;
    QString m_search;
    std::optional<QString> m_type;
    QString m_sort = QStringLiteral("featured");
    std::optional<QString> m_price;
};

Controller *makeStoreController(const Route &route);

} // namespace kp
